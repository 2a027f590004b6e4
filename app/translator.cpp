#include "app/translator.h"

#include "app/engine.h"
#include "generator/capitals.h"
#include "kernel/word.h"

namespace gorvan {

CDeEnEngine::CDeEnEngine() = default;
CDeEnEngine::~CDeEnEngine() = default;

short CDeEnEngine::OpenEngine(CEngine* engine) {
    if (opened) CloseEngine();
    if (!engine) return 0;
    if (!OpenGener(engine)) return 0;
    if (!OpenParser(engine)) return 0;
    if (!CDeFinder::OpenFinder(engine)) return 0;
    // Without the list the capitals keep the letters of the words it
    // tells apart: no failure.
    small_words_.Load(std::string(engine->GetDataDir()) + kSmallWordsFile);
    // The first pass remembers its look-ups per word form for the run.
    remember_forms_ = true;
    opened = 1;
    return 1;
}

void CDeEnEngine::CloseEngine() {
    CloseFinder();
    CloseParser();
    CloseGener();
    opened = 0;
}

// With syntax analysis off the words keep the classes the finder gave them
// and no final word forms are made.
void CDeEnEngine::Translate(QUE_PAIR* sentence, short end_mark, short mode) {
    if (!sentence) return;
    FindWords(mode, sentence);
    FindWordsw(mode, sentence);
    // The second pass was the last to read the candidates: they go while
    // the pass has left them in the cache, not after the parser and the
    // generator have pushed them out of it.
    drop_candidates(sentence);
    // The parser and the generator read the sentence through their queue
    // fields: they are handed this one.
    CParser::queue = sentence;
    words = sentence;
    const bool syntax = !(gen_settings && gen_settings->SkipSyntax);
    if (syntax) Parse(end_mark, 0);
    Generate(mode);
    if (syntax) {
        AfterGenCorr();
        GenerateForms();
    }
    mark_noun_capitals(sentence, &small_words_);
}

in_word* CDeEnEngine::_FindWord(short mode, in_word* word, in_word** last) {
    return CDeFinder::FindWord(mode, word, last);
}

in_word* CDeEnEngine::_FindWordw(short mode, in_word* word, in_word** last) {
    return CDeFinder::FindWordw(mode, word, last);
}

short CDeEnEngine::_ParseBullets(QUE_PAIR* queue, short* text_start) {
    // Called directly, past any override of the parser's operation.
    return CParser::ParseBullets(queue, text_start);
}

short CDeEnEngine::_GetParadigm(short, short, const char*, short, short, char*) { return -1; }

short EngineParseBullets(CEngine& engine, QUE_PAIR* queue, short* text_start) {
    return engine.translator ? engine.translator->_ParseBullets(queue, text_start) : 0;
}

void EngineSetDicHandler(CEngine& engine, void* handler) {
    if (engine.translator) engine.translator->SetCurrentDicHandler(handler);
}

short EngineConvertAccent(CEngine& engine, const char* from, char* to) {
    if (!engine.translator || !from || !to) return 0;
    return engine.translator->CDeFinder::ConvertAccent(from, to);
}

short EngineGetParadigm(CEngine& engine, short a, short b, const char* word, short c, short d, char* out) {
    return engine.translator ? engine.translator->_GetParadigm(a, b, word, c, d, out) : -1;
}

short EngineStub() { return 0; }

}  // namespace gorvan
