// The translation engine: the finder, the parser and the generator of the
// language pair, run in that order over the word queue of one sentence.
#pragma once

#include <cstdint>

#include "finder/finder.h"
#include "generator/capitals.h"
#include "generator/gener.h"
#include "kernel/que.h"
#include "kernel/word.h"
#include "parser/parser.h"

namespace gorvan {

class CEngine;

// The translator is at the same time the stages of the language pair: the
// German-producing generator, the German parser and the German finder. The
// application owns one and hands it each sentence's word queue.
class CDeEnEngine : public CEnGener, public CDeEnParser, public CDeFinder {
public:
    CDeEnEngine();
    ~CDeEnEngine() override;
    CDeEnEngine(const CDeEnEngine&) = delete;
    CDeEnEngine& operator=(const CDeEnEngine&) = delete;

    // Opens the stages on the engine, the generator, the parser, then the
    // finder (which loads its prefix list "prefde.pre"): 1, or 0 at the
    // first that cannot open; the stages opened before it stay open.
    short OpenEngine(CEngine* engine);
    void CloseEngine();
    // Runs the stages over the sentence's word queue: the finder's two
    // passes, the parser unless syntax analysis is off (-G-), the
    // generator's first pass, and unless syntax analysis is off the
    // parser's correction pass and the generator's second pass.
    void Translate(QUE_PAIR* sentence, short end_mark, short mode);

    in_word* _FindWord(short mode, in_word* word, in_word** last);
    in_word* _FindWordw(short mode, in_word* word, in_word** last);
    // The parser's line-start bullet test.
    short _ParseBullets(QUE_PAIR* queue, short* text_start);
    // The paradigm of a word: no such service exists, always -1.
    short _GetParadigm(short a, short b, const char* word, short c, short d, char* out);

    std::int16_t opened = 0;

private:
    // The words written small, beside the dictionaries: the capitals
    // stage reads them.
    SmallWords small_words_;
};

// The engine's entry points over the translator the application engine
// holds (its translator field); each answers as the named member of that
// translator does, and as if nothing were found when it has none.
// The line-start bullet test of the line intake.
short EngineParseBullets(CEngine& engine, QUE_PAIR* queue, short* text_start);
// Makes the handler the finder's current dictionary handler.
void EngineSetDicHandler(CEngine& engine, void* handler);
// The finder's accent conversion of from into to; its count.
short EngineConvertAccent(CEngine& engine, const char* from, char* to);
// _GetParadigm of the translator: -1.
short EngineGetParadigm(CEngine& engine, short a, short b, const char* word, short c, short d, char* out);
// Does nothing; 0.
short EngineStub();

}  // namespace gorvan
