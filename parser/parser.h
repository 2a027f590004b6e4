// The sentence parser: word arrays with their class pictures, and the
// pattern language (models and replacements) with which every pass reads
// and rewrites them.
#pragma once

#include <cstdint>

#include "kernel/word.h"

namespace gorvan {

// The classes a noun group can hold; "_N" stands for them inside a set or
// a gap of a model.
extern const char noun_group_classes[];
// Bytes that end the literal class run after a gap.
extern const char model_delimiters[];

// Size of a word array: at most 512 entries, a null pointer after the last,
// and room to spare.
inline constexpr int kParserArraySize = 515;
inline constexpr int kParserPictureSize = 517;

// Up to this many alternatives of at most kMaxAltLen bytes each may follow
// the classes of a set or a gap.
inline constexpr int kMaxAlternatives = 10;
inline constexpr int kMaxAltLen = 39;

class CParser {
 public:
  explicit CParser(const char* name = nullptr);
  virtual ~CParser();

  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  // The pattern-language operations.
  virtual short IsWordText(in_word* word, const char* text);
  virtual short IsTextLetter(const char* text);
  virtual void SetClassAt(short index, const char* cls);
  virtual void OnClassSet(short index, const char* cls);
  virtual void SetClass(short index, const char* cls);
  virtual short ApplyModelAt(in_word** array, char* picture, short first, short last,
                             const char* model, const char* replacement);
  virtual short ApplyModel(short first, short last, const char* model, const char* replacement);
  virtual short AllInSet(const char* set, const char* classes);
  virtual short AnyInSet(const char* set, const char* classes);
  virtual short MatchFeatureAt(short first, short length, char (*alternatives)[kMaxAltLen + 1],
                               short count);
  virtual short MatchFeature(short index, char (*alternatives)[kMaxAltLen + 1], short count);
  virtual short MatchModel2(short start, const char* model);
  virtual short MatchModelAt(in_word** array, const char* picture, short start, short count,
                             const char* model);
  virtual short MatchModel(short start, const char* model);
  virtual void NormalizeWord(in_word* word);

  // Word arrays, their class pictures and entry counts. Entries 0 to
  // count-1 are used; the entry at count is null and the picture byte at
  // count is NUL.
  in_word* array1[kParserArraySize] = {};
  in_word* array2[kParserArraySize] = {};
  short changed = 0;  // 1 when a replacement blanked an entry since the last load
  char name[5] = {};
  short count1 = 0;
  short count2 = 0;
  char* picture1 = nullptr;
  char* picture2 = nullptr;

 protected:
  // True when the word meets one of the alternatives (word texts, or labels
  // stored with ")" appended).
  bool MeetsAlternatives(in_word* word, const char (*alternatives)[kMaxAltLen + 1], short count);
};

// The German layer: class hooks that keep number and verb form in step with
// class changes, and the loaders' per-record normalisation.
class CDeGroupParser : public CParser {
 public:
  CDeGroupParser() : CParser(nullptr) {}

  void SetClassAt(short index, const char* cls) override;
  void OnClassSet(short index, const char* cls) override;
  void NormalizeWord(in_word* word) override;
};

}  // namespace gorvan
