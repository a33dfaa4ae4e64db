#pragma once
// The field list of a plain record, QM_JSON_RECORD(Type, field1, field2, ...), kept apart from
// record_json.h so that headers declaring records do not pull in the JSON library: only the
// translation units that actually read or write JSON pay for it.

// ---- field list macro ------------------------------------------------------------------
#define QM_JSON_PARENS ()
#define QM_JSON_EXPAND(...) QM_JSON_EXPAND4(QM_JSON_EXPAND4(QM_JSON_EXPAND4(QM_JSON_EXPAND4(__VA_ARGS__))))
#define QM_JSON_EXPAND4(...) QM_JSON_EXPAND3(QM_JSON_EXPAND3(QM_JSON_EXPAND3(QM_JSON_EXPAND3(__VA_ARGS__))))
#define QM_JSON_EXPAND3(...) QM_JSON_EXPAND2(QM_JSON_EXPAND2(QM_JSON_EXPAND2(QM_JSON_EXPAND2(__VA_ARGS__))))
#define QM_JSON_EXPAND2(...) QM_JSON_EXPAND1(QM_JSON_EXPAND1(QM_JSON_EXPAND1(QM_JSON_EXPAND1(__VA_ARGS__))))
#define QM_JSON_EXPAND1(...) __VA_ARGS__
#define QM_JSON_FOR_EACH(macro, ...) __VA_OPT__(QM_JSON_EXPAND(QM_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define QM_JSON_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(QM_JSON_FOR_EACH_AGAIN QM_JSON_PARENS(macro, __VA_ARGS__))
#define QM_JSON_FOR_EACH_AGAIN() QM_JSON_FOR_EACH_HELPER
#define QM_JSON_VISIT_ONE(field) visit(#field, record.field);

#define QM_JSON_RECORD(Type, ...)                                      \
    template <class QmVisitor>                                         \
    inline void QmVisitFields(Type& record, QmVisitor&& visit) {       \
        QM_JSON_FOR_EACH(QM_JSON_VISIT_ONE, __VA_ARGS__)               \
    }                                                                  \
    template <class QmVisitor>                                         \
    inline void QmVisitFields(const Type& record, QmVisitor&& visit) { \
        QM_JSON_FOR_EACH(QM_JSON_VISIT_ONE, __VA_ARGS__)               \
    }
