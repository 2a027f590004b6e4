#include "finder/formcache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace gorvan {

namespace {

// The kept look-ups take at most this much memory; past it, no more are
// kept (the forms met first are the frequent ones). A text of some 400,000
// words has about 50,000 forms, of some 130 bytes each here.
constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

static_assert(sizeof(in_word) % 8 == 0 && kFormWords < 255);

// The fields a look-up does not read, or reads as owned parts: cleared in
// an image.
struct Field {
    std::size_t at, size;
};
constexpr Field kCleared[] = {
    {offsetof(in_word, q), sizeof(in_word::q)},
    {offsetof(in_word, column), sizeof(in_word::column)},
    {offsetof(in_word, sub), sizeof(in_word::sub)},
    {offsetof(in_word, group_noun), sizeof(in_word::group_noun)},
    {offsetof(in_word, info), sizeof(in_word::info)},
    {offsetof(in_word, next_alt), sizeof(in_word::next_alt)},
    {offsetof(in_word, cands), sizeof(in_word::cands)},
    {offsetof(in_word, model_count), sizeof(in_word::model_count)},
    {offsetof(in_word, models), sizeof(in_word::models)},
    {offsetof(in_word, cur), sizeof(in_word::cur)},
    {offsetof(in_word, headword), sizeof(in_word::headword)},
    {offsetof(in_word, variants), sizeof(in_word::variants)},
};

// Per word of a record, the bytes an image keeps.
struct KeptBytes {
    std::uint64_t mask[kFormWords] = {};
    constexpr KeptBytes() {
        for (std::size_t i = 0; i < sizeof(in_word); ++i) {
            bool cleared = false;
            for (const Field& f : kCleared) cleared = cleared || (i >= f.at && i < f.at + f.size);
            if (!cleared) mask[i / 8] |= std::uint64_t{0xFF} << (8 * (i % 8));
        }
    }
};
constexpr KeptBytes kKept;

// The words a hash reads: the class and state, the source text, and its
// length.
constexpr std::size_t kHashedFrom = offsetof(in_word, state) / 8;
constexpr std::size_t kHashedTo = (offsetof(in_word, src) + sizeof(in_word::src) + 7) / 8;
constexpr std::size_t kHashedLength = offsetof(in_word, src_len) / 8;
static_assert(kHashedTo <= kFormWords && kHashedLength < kFormWords);

inline std::uint64_t word_at(const in_word* w, std::size_t i) {
    std::uint64_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(w) + 8 * i, 8);
    return v & kKept.mask[i];
}

// An odd factor per word, so that the same bytes in other places hash apart.
struct Factors {
    std::uint64_t k[kFormWords] = {};
    constexpr Factors() {
        std::uint64_t x = 0x9E3779B97F4A7C15u;
        for (auto& f : k) {
            x += 0x9E3779B97F4A7C15u;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            f = (z ^ (z >> 31)) | 1;
        }
    }
};
constexpr Factors kFactors;

// Where the current translation stands in the record's text: -1 for none,
// -2 outside it.
std::int16_t cur_place(const in_word* w) {
    if (!w->cur) return -1;
    if (w->cur < w->tran || w->cur >= w->tran + sizeof w->tran) return -2;
    return static_cast<std::int16_t>(w->cur - w->tran);
}

bool owns_nothing(const in_word* w) {
    return !w->info && !w->next_alt && !w->cands.first && !w->model_count && !w->models && !w->headword &&
           !w->variants && !w->group_noun && !w->sub.first;
}

constexpr std::uint8_t kNoDictionary = 0xFF;
constexpr std::uint16_t kNoText = 0xFFFF;

// A combination search as kept: the dictionaries by their numbers in the
// memory's list, the key after it.
struct StoredTrial {
    std::int32_t line, end;
    std::int16_t flag;
    std::uint8_t current, next;
    std::uint8_t key_len;
};

}  // namespace

// A kept look-up, its bytes after it: the image's words that are not those
// of the memory's first image (a byte with the word's place and the word),
// the words the look-up changed (likewise), the headword and the
// information text, and the combination searches (each a trial and its
// key). Dictionaries are named by their numbers in the memory's list.
struct FormEntry {
    std::uint32_t hash;
    std::uint8_t key_words;
    std::uint8_t changed;
    std::uint8_t mode;
    std::uint8_t flags;          // 1: the sentence ends after the word; 2: the part after a hyphen
    std::uint16_t headword_len;  // kNoText: no headword
    std::uint16_t info_len;      // kNoText: no text
    std::int16_t cur;            // of the record written: -1 none
    std::int16_t in_cur;
    std::uint8_t trials;
    std::uint8_t answered, current, next;  // the dictionary of the answer and the cursor's

    const unsigned char* keys() const { return reinterpret_cast<const unsigned char*>(this + 1); }
    const unsigned char* changes() const { return keys() + 9 * std::size_t{key_words}; }
    const char* headword() const {
        return reinterpret_cast<const char*>(changes() + 9 * std::size_t{changed});
    }
    const char* info() const { return headword() + (headword_len == kNoText ? 0 : headword_len + 1); }
    const unsigned char* trial_bytes() const {
        return reinterpret_cast<const unsigned char*>(info() + (info_len == kNoText ? 0 : info_len + 1));
    }
};
static_assert(sizeof(FormEntry) == 20);

namespace {

// What the look-up reads of the settings.
FormSettings finder_settings(const tagENGINE_SETTINGS* s) {
    FormSettings f;
    std::memset(&f, 0, sizeof f);  // padding too: the settings are compared as bytes
    if (!s) return f;
    f.given = true;
    f.run_letter = s->RunLetter;
    f.transliterate_entries = s->TransliterateEntries;
    f.write_unknown = s->WriteUnknown;
    std::memcpy(f.language_pair, s->LanguagePair, sizeof f.language_pair);
    return f;
}

std::uint8_t flags_of(std::uint8_t closes, std::uint8_t from_split) {
    return static_cast<std::uint8_t>((closes ? 1 : 0) | (from_split ? 2 : 0));
}

}  // namespace

struct FormMemory::Table {
    std::vector<FormEntry*> slots;  // open addressing, at most half full
    std::size_t count = 0;
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    unsigned char* next = nullptr;
    std::size_t left = 0;
    std::size_t bytes = 0;
    // The image the kept ones are told apart from, once one is kept.
    bool have_first = false;
    std::uint64_t first[kFormWords] = {};
    // The dictionaries the kept look-ups name, by their numbers.
    std::vector<DicHandler*> dictionaries;

    void* Take(std::size_t n) {
        // Entries start on four bytes.
        n = (n + 3) & ~std::size_t{3};
        if (n > left) {
            const std::size_t size = std::max(n, kBlockBytes);
            auto* block = new (std::nothrow) unsigned char[size];
            if (!block) return nullptr;
            blocks.emplace_back(block);
            next = block;
            left = size;
            bytes += size;
        }
        void* p = next;
        next += n;
        left -= n;
        return p;
    }
    bool Grow() {
        if ((count + 1) * 2 <= slots.size()) return true;
        std::vector<FormEntry*> grown;
        try {
            grown.assign(std::max<std::size_t>(1024, slots.size() * 2), nullptr);
        } catch (const std::bad_alloc&) {
            return false;
        }
        bytes += (grown.size() - slots.size()) * sizeof(FormEntry*);
        const std::size_t mask = grown.size() - 1;
        for (FormEntry* e : slots) {
            if (!e) continue;
            std::size_t i = e->hash & mask;
            while (grown[i]) i = (i + 1) & mask;
            grown[i] = e;
        }
        slots.swap(grown);
        return true;
    }
    // The number of a dictionary; kNoDictionary for none, and when the
    // list is full (false then).
    bool Number(DicHandler* d, std::uint8_t* n) {
        *n = kNoDictionary;
        if (!d) return true;
        for (std::size_t i = 0; i < dictionaries.size(); ++i)
            if (dictionaries[i] == d) {
                *n = static_cast<std::uint8_t>(i);
                return true;
            }
        if (dictionaries.size() >= kNoDictionary) return false;
        dictionaries.push_back(d);
        *n = static_cast<std::uint8_t>(dictionaries.size() - 1);
        return true;
    }
    DicHandler* Dictionary(std::uint8_t n) const { return n == kNoDictionary ? nullptr : dictionaries[n]; }
};

FormMemory::FormMemory() : table_(std::make_unique<Table>()) {}
FormMemory::~FormMemory() = default;

void FormMemory::Clear() { table_ = std::make_unique<Table>(); }

void FormMemory::Check(const tagENGINE_SETTINGS* settings, const DictionarySystem* dics,
                       const QUE_PAIR* queue, const CListFile* prefixes) {
    // The dictionaries searched, in order, by their numbers.
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    std::size_t n = 0;
    for (const QUE* q = queue ? queue->first : nullptr; q; q = q->next, ++n)
        h = (h ^ reinterpret_cast<const DicHandler*>(q)->serial) * 0xFF51AFD7ED558CCDu;
    h = (h ^ n) * 0xC4CEB9FE1A85EC53u;
    const FormSettings now = finder_settings(settings);
    const std::uint64_t list = prefixes ? prefixes->Changes() : 0;
    if (dics == dics_ && h == dictionaries_ && list == prefix_list_ &&
        std::memcmp(&now, &settings_, sizeof now) == 0)
        return;
    Clear();
    settings_ = now;
    dictionaries_ = h;
    dics_ = dics;
    prefix_list_ = list;
}

bool FormMemory::Read(const in_word* w, short mode, bool closes, bool from_split, FormImage* image) {
    if (!owns_nothing(w) || mode < 0 || mode > 255) return false;
    image->cur = cur_place(w);
    if (image->cur == -2) return false;
    image->mode = static_cast<std::uint8_t>(mode);
    image->closes = closes;
    image->from_split = from_split;
    for (std::size_t i = 0; i < kFormWords; ++i) image->words[i] = word_at(w, i);
    // The hash reads the words that tell records apart (the class and
    // state, the text and its length); the whole image is compared.
    std::uint64_t h = 0;
    for (std::size_t i = kHashedFrom; i < kHashedTo; ++i) h += image->words[i] * kFactors.k[i];
    h += image->words[kHashedLength] * kFactors.k[kHashedLength];
    h ^= static_cast<std::uint64_t>(mode) << 24 | std::uint64_t{closes} << 16 |
         std::uint64_t{from_split} << 8 | static_cast<std::uint16_t>(image->cur);
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9u;
    image->hash = h ^ (h >> 29);
    return true;
}

const FormEntry* FormMemory::Find(const FormImage& image) const {
    const Table& t = *table_;
    if (t.slots.empty()) return nullptr;
    const std::size_t mask = t.slots.size() - 1;
    const auto hash = static_cast<std::uint32_t>(image.hash);
    const std::uint8_t flags = flags_of(image.closes, image.from_split);
    for (std::size_t i = image.hash & mask; t.slots[i]; i = (i + 1) & mask) {
        const FormEntry* e = t.slots[i];
        if (e->hash != hash || e->in_cur != image.cur || e->mode != image.mode || e->flags != flags) continue;
        // Every word is the first image's but those kept.
        std::uint64_t expected[kFormWords];
        std::memcpy(expected, t.first, sizeof expected);
        const unsigned char* p = e->keys();
        for (std::size_t k = 0; k < e->key_words; ++k, p += 9) std::memcpy(&expected[p[0]], p + 1, 8);
        if (std::memcmp(expected, image.words, sizeof expected) == 0) return e;
    }
    return nullptr;
}

void FormMemory::Keep(const FormImage& image, const in_word* w, const FormRecording& recording,
                      DicHandler* answered, const DicCursor& cursor) {
    Table& t = *table_;
    if (t.bytes > kMaxBytes || recording.spoiled || recording.matched || recording.trials.size() > 255)
        return;
    if (w->next_alt || w->variants || w->group_noun || w->sub.first) return;
    const std::int16_t cur = cur_place(w);
    if (cur == -2) return;
    if (!t.have_first) {
        std::memcpy(t.first, image.words, sizeof t.first);
        t.have_first = true;
    }
    std::uint8_t numbers[3];
    if (!t.Number(answered, &numbers[0]) || !t.Number(cursor.current, &numbers[1]) ||
        !t.Number(cursor.next, &numbers[2]))
        return;
    std::size_t key_words = 0, changed = 0;
    std::uint64_t out[kFormWords];
    for (std::size_t i = 0; i < kFormWords; ++i) {
        out[i] = word_at(w, i);
        changed += out[i] != image.words[i];
        key_words += image.words[i] != t.first[i];
    }
    const std::size_t head = w->headword ? std::strlen(w->headword) : 0;
    const std::size_t info = w->info ? std::strlen(w->info) : 0;
    if (head >= kNoText || info >= kNoText) return;
    std::size_t trial_bytes = 0;
    for (const FormTrial& f : recording.trials) {
        std::uint8_t n;
        if (f.key.size() > 255 || !t.Number(f.current, &n) || !t.Number(f.next, &n)) return;
        trial_bytes += sizeof(StoredTrial) + f.key.size();
    }
    const std::size_t size = sizeof(FormEntry) + 9 * (key_words + changed) + (w->headword ? head + 1 : 0) +
                             (w->info ? info + 1 : 0) + trial_bytes;
    if (!t.Grow()) return;
    auto* e = static_cast<FormEntry*>(t.Take(size));
    if (!e) return;
    e->hash = static_cast<std::uint32_t>(image.hash);
    e->key_words = static_cast<std::uint8_t>(key_words);
    e->changed = static_cast<std::uint8_t>(changed);
    e->mode = image.mode;
    e->flags = flags_of(image.closes, image.from_split);
    e->headword_len = w->headword ? static_cast<std::uint16_t>(head) : kNoText;
    e->info_len = w->info ? static_cast<std::uint16_t>(info) : kNoText;
    e->cur = cur;
    e->in_cur = image.cur;
    e->trials = static_cast<std::uint8_t>(recording.trials.size());
    e->answered = numbers[0];
    e->current = numbers[1];
    e->next = numbers[2];
    auto* p = reinterpret_cast<unsigned char*>(e + 1);
    for (std::size_t i = 0; i < kFormWords; ++i) {
        if (image.words[i] == t.first[i]) continue;
        *p++ = static_cast<unsigned char>(i);
        std::memcpy(p, &image.words[i], 8);
        p += 8;
    }
    for (std::size_t i = 0; i < kFormWords; ++i) {
        if (out[i] == image.words[i]) continue;
        *p++ = static_cast<unsigned char>(i);
        std::memcpy(p, &out[i], 8);
        p += 8;
    }
    if (w->headword) {
        std::memcpy(p, w->headword, head + 1);
        p += head + 1;
    }
    if (w->info) {
        std::memcpy(p, w->info, info + 1);
        p += info + 1;
    }
    for (const FormTrial& f : recording.trials) {
        StoredTrial s{f.line, f.end, f.flag, 0, 0, static_cast<std::uint8_t>(f.key.size())};
        t.Number(f.current, &s.current);
        t.Number(f.next, &s.next);
        std::memcpy(p, &s, sizeof s);
        p += sizeof s;
        std::memcpy(p, f.key.data(), f.key.size());
        p += f.key.size();
    }
    const std::size_t mask = t.slots.size() - 1;
    std::size_t i = image.hash & mask;
    while (t.slots[i]) i = (i + 1) & mask;
    t.slots[i] = e;
    ++t.count;
}

std::size_t FormMemory::Trials(const FormEntry* e) { return e->trials; }

FormMemory::TrialView FormMemory::Trial(const FormEntry* e, std::size_t i) const {
    const unsigned char* p = e->trial_bytes();
    StoredTrial s;
    for (;;) {
        std::memcpy(&s, p, sizeof s);
        if (i-- == 0) break;
        p += sizeof s + s.key_len;
    }
    TrialView v;
    v.current = table_->Dictionary(s.current);
    v.next = table_->Dictionary(s.next);
    v.line = s.line;
    v.end = s.end;
    v.flag = s.flag;
    v.key = reinterpret_cast<const char*>(p + sizeof s);
    v.key_len = s.key_len;
    return v;
}

bool FormMemory::Apply(const FormEntry* e, in_word* w) {
    auto* bytes = reinterpret_cast<unsigned char*>(w);
    const unsigned char* p = e->changes();
    for (std::size_t k = 0; k < e->changed; ++k, p += 9) {
        const std::size_t i = p[0];
        std::uint64_t v, was;
        std::memcpy(&v, p + 1, 8);
        std::memcpy(&was, bytes + 8 * i, 8);
        // The cleared bytes of the word stay as they are.
        v = (was & ~kKept.mask[i]) | v;
        std::memcpy(bytes + 8 * i, &v, 8);
    }
    w->cur = e->cur < 0 ? nullptr : w->tran + e->cur;
    bool ok = true;
    if (e->headword_len != kNoText) {
        w->headword = strdup(e->headword());
        ok = w->headword != nullptr;
    }
    if (e->info_len != kNoText) {
        w->info = strdup(e->info());
        ok = ok && w->info != nullptr;
    }
    return ok;
}

DicHandler* FormMemory::Answered(const FormEntry* e) const { return table_->Dictionary(e->answered); }
DicCursor FormMemory::Cursor(const FormEntry* e) const {
    return DicCursor{table_->Dictionary(e->current), table_->Dictionary(e->next)};
}

}  // namespace gorvan
