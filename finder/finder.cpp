// The finder object: construction, opening on an engine with its buffers,
// and the language-neutral defaults of the virtual steps.
#include "finder/finder.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kernel/chars.h"
#include "kernel/lang.h"

namespace gorvan {

// ---- CFinder object ----------------------------------------------------------

CFinder::CFinder(const char* language) : lex_(" *") {
    if (language) {
        std::strncpy(language_, language, sizeof language_ - 1);
        language_[sizeof language_ - 1] = '\0';
    }
}

CFinder::~CFinder() { CFinder::CloseFinder(); }

short CFinder::OpenFinder(EngineContext* engine) {
    if (finder_opened_) CloseFinder();
    if (!engine) {
        CloseFinder();
        return 0;
    }
    engine_ = engine;
    settings_ = engine->sp;
    dics_ = engine->dics;
    bool ok = true;
    for (char*& block : entry_) {
        block = static_cast<char*>(std::calloc(kFinderEntrySize, 1));
        ok = ok && block;
    }
    key_ = static_cast<char*>(std::calloc(kFinderKeySize, 1));
    wc_key_ = static_cast<char*>(std::calloc(kFinderKeySize, 1));
    head_ = static_cast<char*>(std::calloc(kFinderKeySize, 1));
    work_ = static_cast<char*>(std::calloc(kFinderWorkSize, 1));
    if (!ok || !key_ || !wc_key_ || !head_ || !work_) {
        CloseFinder();
        return 0;
    }
    finder_opened_ = 1;
    return 1;
}

void CFinder::CloseFinder() {
    for (char*& block : entry_) {
        std::free(block);
        block = nullptr;
    }
    for (char** p : {&key_, &wc_key_, &head_, &work_}) {
        std::free(*p);
        *p = nullptr;
    }
    comb_runs_.reset();
    forms_.reset();
    finder_opened_ = 0;
}

// ---- CFinder language-neutral defaults ---------------------------------------

short CFinder::IsValidWordBegin(const char* text) { return vq_dict_is_valid_en_word_begin(text); }

short CFinder::stricmp(const char* a, const char* b) { return static_cast<short>(stroemicmp(a, b)); }

short CFinder::SetDicMode() { return 1; }

short CFinder::ContinueSearchAfterMorphAnalys(in_word*) { return 1; }

short CFinder::DefineFindWc(const char*, unsigned char, short) { return 1; }

void CFinder::SetDicQue() { dic_que_ = dics_ ? &dics_->que1 : nullptr; }

char* CFinder::StrLwr(char* text) { return stroemlwr(text); }

void CFinder::SetAccent(short count) { accent_ = count; }

short CFinder::GetAccent() { return accent_; }

short CFinder::ConvertAccent(const char* from, char* to) {
    std::strcpy(to, from);
    return 0;
}

char* CFinder::ContrAnalys(char*, short, in_word*) { return nullptr; }

char* CFinder::MorphAnalys(char*, short, in_word*, char*) { return nullptr; }

char* CFinder::MorphAnalysNext(char*, in_word*) { return nullptr; }

void CFinder::MorphMerge(unsigned char, in_word*, in_word*) {}

unsigned char CFinder::MorphCorr(unsigned char dic_cls, unsigned char, in_word*, char*) { return dic_cls; }

void CFinder::MorphCorr1(unsigned char cls, short, in_word* word) {
    if (cls == wc::kAdjective && word->gender == 0) word->gender = 1;
}

unsigned char CFinder::WcMorphCorr(unsigned char cls, in_word*, unsigned char, unsigned char, unsigned char,
                                   unsigned char) {
    return cls;
}

short CFinder::IsSynMorphOk(unsigned char, unsigned char) { return 1; }

short CFinder::WordMorphFlexFound(unsigned char, const char*, char*, char*) { return entry_kind::kNone; }

std::uint64_t CFinder::RestLengths(unsigned char) { return ~std::uint64_t{0}; }

void CFinder::PrefAnalysCorr(char*, in_word*) {}

short CFinder::CompoundAnalys(in_word*, const char*) { return 0; }

void CFinder::SettleCompoundGender(in_word*) {}

in_word* CFinder::HandleWc(char*, in_word*, in_word**, in_word*, in_word*, short) { return nullptr; }

// ---- CDeFinder object --------------------------------------------------------

CDeFinder::CDeFinder() : CFinder("DE"), prefixes_(0) {}

CDeFinder::~CDeFinder() { prefix_item_ = nullptr; }

short CDeFinder::OpenFinder(EngineContext* engine) {
    if (!CFinder::OpenFinder(engine)) return 0;
    prefix_item_ = nullptr;
    prefix_len_ = 0;
    if (prefixes_.Load(kDeFinderPrefixList, settings_->DataDir) != 0) {
        CloseFinder();
        return 0;
    }
    prefixes_.ReportLongLines(kDeFinderPrefixList);
    return 1;
}

}  // namespace gorvan
