/*
 * Turns runs into positioned lines in three steps. Tokenize splits the runs into words, spaces and
 * breaks; LayoutText then gathers adjoining words into a chunk and places it on the current line
 * or a new one; a last pass measures the finished pieces. Spaces wait in pendingSpace until a word
 * follows them, so none end a line.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace qm {

float TextLayout::Width() const {
    float w = 0;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    return w;
}

namespace {

struct Token {
    enum Kind { Word, Space, Break } kind;
    std::string text;
    // Points into the caller's runs, which must outlive the tokens.
    const TextRun* run;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({Token::Break, {}, &run});
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                std::size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t'))
                    ++j;
                // Each tab counts as one space.
                tokens.push_back({Token::Space, std::string(j - i, ' '), &run});
                i = j;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n')
                    ++j;
                // A word that continues in the next run (a coloured number inside a word) is
                // kept as separate tokens but must not be broken: marked by no space between.
                tokens.push_back({Token::Word, t.substr(i, j - i), &run});
                i = j;
            }
        }
    }
    return tokens;
}

bool SameLook(const TextPiece& p, const TextRun& r) {
    return p.color == r.color && p.bold == r.bold;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, float lineHeight,
                      const MeasureText& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    const std::vector<Token> tokens = Tokenize(runs);
    // There is at least one line, so empty text still has the height of one line.
    layout.lines.emplace_back();

    // Pieces are built from whole "chunks": optional spaces plus a word (and the words glued
    // to it from following runs), placed together or moved to the next line together.
    struct Part {
        std::string text;
        const TextRun* run;
    };
    std::vector<Part> pendingSpace;
    std::size_t i = 0;
    auto append = [&](TextLine& line, const Part& part) {
        // Neighbouring parts that look alike merge into one piece, even across runs, so they are
        // measured and drawn as one string.
        if (!line.pieces.empty() && SameLook(line.pieces.back(), *part.run)) {
            line.pieces.back().text += part.text;
        } else {
            line.pieces.push_back({part.text, part.run->color, part.run->bold, 0, 0});
        }
    };
    auto measureLine = [&](TextLine& line) {
        float x = 0;
        for (TextPiece& p : line.pieces) {
            p.x = x;
            p.width = measure(p.text, p.bold);
            x += p.width;
        }
        line.width = x;
    };
    float x = 0;
    while (i < tokens.size()) {
        const Token& tok = tokens[i];
        if (tok.kind == Token::Break) {
            pendingSpace.clear();
            layout.lines.emplace_back();
            x = 0;
            ++i;
            continue;
        }
        if (tok.kind == Token::Space) {
            pendingSpace.push_back({tok.text, tok.run});
            ++i;
            continue;
        }
        std::vector<Part> chunk;
        float chunkWidth = 0;
        // Words with no space token between them form one chunk, so "12" in one run and "kg" in
        // the next stay on the same line.
        while (i < tokens.size() && tokens[i].kind == Token::Word) {
            chunk.push_back({tokens[i].text, tokens[i].run});
            chunkWidth += measure(tokens[i].text, tokens[i].run->bold);
            ++i;
        }
        float spaceWidth = 0;
        for (const Part& s : pendingSpace)
            spaceWidth += measure(s.text, s.run->bold);
        TextLine* line = &layout.lines.back();
        // With maxWidth 100, x 60, a space of 5 and a chunk of 40, the sum is 105 and the chunk
        // wraps, leaving x at 40. The test for an empty line lets an overwide chunk stay where it
        // is instead of leaving a blank line above it.
        if (maxWidth > 0 && !line->pieces.empty() && x + spaceWidth + chunkWidth > maxWidth) {
            layout.lines.emplace_back();
            line = &layout.lines.back();
            x = 0;
            // The spaces at the wrap point are dropped, so the new line starts with its word.
            pendingSpace.clear();
            spaceWidth = 0;
        }
        if (!line->pieces.empty()) {
            for (const Part& s : pendingSpace)
                append(*line, s);
        }
        pendingSpace.clear();
        for (const Part& p : chunk)
            append(*line, p);
        x += spaceWidth + chunkWidth;
    }
    // Measured only now because appending can still lengthen a piece, and a merged string need not
    // be as wide as the sum of its parts.
    for (TextLine& line : layout.lines)
        measureLine(line);
    return layout;
}

}  // namespace qm
