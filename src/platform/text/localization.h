#pragma once
// Player-facing texts by key, in the current language.
//
// Tables are "content/localization/<language>.json", each a flat object of key -> text,
// keys dotted with the area first ("General.Ok", "Factory.Label"). English ("en") is the
// default and the fallback: a key missing in the current language shows its English text;
// a key missing everywhere shows the key itself. Each missing key is logged once, not on
// every frame that asks for it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace qm::L {

// Reads every table of `contentDir`/localization and switches to English. Throws
// ContentError when en.json is missing or a table is not an object of texts.
void LoadTables(std::string_view contentDir);

std::string Localize(std::string_view key);
// Whether the English table (the fallback of every language) holds `key`: content that names
// texts checks them with this at load.
bool HasKey(std::string_view key);

// Switches the language; an unknown language logs a warning, keeps the current one and
// returns false.
bool ChangeLanguage(std::string_view language);

const std::string& CurrentLanguage();
std::vector<std::string> Languages();  // "en" first, then the others in name order

// Raised after the language changed, so open windows can refresh their texts.
Event<>& LanguageChanged();

// For tests and tools: add or replace one text (creating the language if needed), and
// forget every table.
void SetText(std::string_view language, std::string_view key, std::string_view text);
void Clear();

}  // namespace qm::L
