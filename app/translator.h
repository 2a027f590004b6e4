// The translation engine: the finder, the parser and the generator of the
// language pair, run over the sentence queue of a CEngine.
#pragma once

#include <cstdint>

#include "finder/finder.h"
#include "generator/gener.h"
#include "kernel/dict.h"
#include "kernel/que.h"
#include "kernel/word.h"
#include "parser/parser.h"

namespace gorvan {

class CEngine;

// The translator is at the same time the stages of the language pair: the
// German-producing generator, the German parser and the German finder.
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
    // Runs the stages over the engine's sentence queue.
    void Translate(short end_mark, short mode);

    in_word* _FindWord(short mode, in_word* word, in_word** last);
    in_word* _FindWordw(short mode, in_word* word, in_word** last);
    // The parser's line-start bullet test.
    short _ParseBullets(QUE_PAIR* queue, short* text_start);
    // No paradigm service exists: always -1.
    short _GetParadigm(short a, short b, const char* text, short c, short d, char* out);

    std::int16_t opened = 0;
};

// The one translation engine of the process, set while the CEngine is open.
extern CDeEnEngine* current_translator;

// The line-start bullet test of the current translator: whether the line
// in the scratch queue starts with a list bullet, and the column where its
// text starts. 0 without a translator.
short EngineParseBullets(QUE_PAIR* queue, short* text_start);

// Further entry points over current_translator (nothing in the system
// calls them).
void EngineSetDicHandler(DicHandler* handler);
short EngineConvertAccent(const char* from, char* to);
short EngineGetParadigm(short a, short b, const char* text, short c, short d, char* out);
short EngineStub();

}  // namespace gorvan
