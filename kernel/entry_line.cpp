#include "kernel/entry_line.h"

#include "kernel/codes.h"
#include "kernel/entry.h"

namespace gorvan {

EntryLine read_entry_line(std::string_view line) {
    EntryLine e;
    const std::size_t star = line.find(entry_mark::kHeadEnd);
    e.headword = line.substr(0, star);
    if (star == std::string_view::npos) return e;
    e.data = line.substr(star + 1);
    e.plain = e.data;
    if (!e.data.empty() && e.data[0] == entry_mark::kRedirect) {
        e.kind = EntryKind::redirect;
        e.redirect = e.data.substr(1);
        return e;
    }
    e.kind = !e.data.empty() && e.data[0] == entry_mark::kRule ? EntryKind::rule : EntryKind::data;
    const std::string_view mark(entry_mark::kAccentData);
    const std::size_t split = e.data.find(mark);
    if (split != std::string_view::npos) {
        e.has_accented = true;
        e.plain = e.data.substr(0, split);
        e.accented = e.data.substr(split + mark.size());
    }
    return e;
}

EntryData read_entry_data(std::string_view side) {
    if (side.empty()) {
        EntryData d;
        d.combination_only = true;
        return d;
    }
    EntryData d = read_entry_body(side.substr(1));
    d.cls = static_cast<std::uint8_t>(side[0]);
    d.combination_only = side[0] == entry_mark::kCombinationOnly ||
                         (side.size() > 1 && side[1] == entry_mark::kCombinationOnly);
    return d;
}

EntryData read_entry_body(std::string_view text) {
    EntryData d;
    const std::size_t mark = text.find(entry_mark::kSource);
    d.body = text.substr(0, mark);
    d.after_source = d.body.size();
    if (mark != std::string_view::npos) {
        d.source_mark = true;
        const std::size_t from = mark + 1;
        if (from < text.size() && text[from] == entry_mark::kSource) {
            // Two backslashes: no source word.
            d.after_source = from + 1;
        } else {
            d.has_source = true;
            const std::size_t end = text.find(entry_mark::kSource, from);
            d.source_closed = end != std::string_view::npos;
            d.source = text.substr(from, d.source_closed ? end - from : std::string_view::npos);
            // Without a closing backslash the text goes on at the source word.
            d.after_source = d.source_closed ? end + 1 : from;
        }
    }
    const ExtensionCode x = extension_code(d.body);
    if (x.read) d.ext = d.body.substr(0, x.length);
    std::string_view rest = d.body.substr(x.read ? x.next : 0);
    if (!rest.empty() && rest[0] == '[') {
        const std::size_t close = rest.find(']');
        d.grammar = rest.substr(0, close == std::string_view::npos ? std::string_view::npos : close + 1);
        rest.remove_prefix(d.grammar.size());
    }
    d.translation = rest;
    return d;
}

}  // namespace gorvan
