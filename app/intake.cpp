// Line intake: every line read, already in the internal code page.
#include "app/engine.h"

namespace gorvan {

// Until sentences are assembled and translated, each line is written
// through as it was read.
short CEngine::ProcessLine(char* line, short /*length*/, short /*flag*/) {
    PutText(line);
    return 0;
}

}  // namespace gorvan
