// The interface messages: entries 0 to 27 English (entry 13 the Russian
// "press any key" of the help pager), 28 to 52 Russian in code page 866.
#include "kernel/messages.h"

// The version, in the banner and for "--version".
#define GORVAN_VERSION "3.0"

namespace gorvan {

const char* const msg_table[kMessageCount] = {
    /*  0 */ "File %s already exist\nit will be rewritten (Y/N)",
    /*  1 */ "Text seems to be not in Russian\nChange language (Y/N)?",
    /*  2 */ "Text seems to be in Russian\nChange language (Y/N)?",
    /*  3 */ "Translation to Russian",
    /*  4 */ "Translation from Russian",
    /*  5 */ "Text seems to be in ANSI Windows code\nChange input mode (Y/N)?",
    /*  6 */ "Text seems to be in OEM DOS code\nChange input mode (Y/N)?",
    /*  7 */ "ANSI WINDOWS",
    /*  8 */ "OEM DOS",
    /*  9 */ "Error %d opening file %s",
    /* 10 */ "File %s not open",
    /* 11 */ "Bad argument",
    // the banner (code page 850)
    /* 12 */ "GORVANE Satzanalysator f\x81r Deutsch, Version " GORVAN_VERSION "\n",
    /* 13 */ "\x8D\xA0\xA6\xAC\xA8\xE2\xA5 \xAB\xEE\xA1\xE3\xEE \xAA\xAB\xA0\xA2\xA8\xE8\xE3...",
    /* 14 */ "Press any key...",
    /* 15 */ "\n\nMULTIPLE MEANINGS:\n",
    /* 16 */ "Dictionary %s Loaded",
    /* 17 */ "Dictionary %s Not Loaded",
    /* 18 */ "Lines: %-ld ",
    /* 19 */ "Chars: %-ld ",
    /* 20 */ "Words: %-ld ",
    /* 21 */ "Found: %-ld ",
    /* 22 */ "Time %d:%02d:%02d ",
    /* 23 */ "\nWords per min: %-5d",
    /* 24 */ "Charge per Word: %s Amount Payable: %-8.2f",
    /* 25 */ "Error: Invalid hexadecimal digit %c.",
    /* 26 */ "Error: Invalid decimal digit %c.",
    /* 27 */ "",
    /* 28 */
    "\x94\xA0\xA9\xAB %s \xE3\xA6\xA5 \xE1\xE3\xE9\xA5\xE1\xE2\xA2\xE3\xA5\xE2\n\xAE\xAD "
    "\xA1\xE3\xA4\xA5\xE2 \xAF\xA5\xE0\xA5\xAF\xA8\xE1\xA0\xAD (Y/N)",
    /* 29 */
    "\x92\xA5\xE5\xE2, \xAA\xA0\xA6\xA5\xE2\xE1\xEF, \xAD\xA5 \xAD\xA0 \x90\xE3\xE1\xE1\xAA\xAE\xAC "
    "\xEF\xA7\xEB\xAA\xA5\n\x8F\xA5\xE0\xA5\xAA\xAB\xEE\xE7\xA8\xE2\xEC \xEF\xA7\xEB\xAA (Y/N)",
    /* 30 */
    "\x92\xA5\xE5\xE2, \xAA\xA0\xA6\xA5\xE2\xE1\xEF, \xAD\xA0 \x90\xE3\xE1\xE1\xAA\xAE\xAC "
    "\xEF\xA7\xEB\xAA\xA5\n\x8F\xA5\xE0\xA5\xAA\xAB\xEE\xE7\xA8\xE2\xEC \xEF\xA7\xEB\xAA (Y/N)",
    /* 31 */ "\x8F\xA5\xE0\xA5\xA2\xAE\xA4 \xAD\xA0 \x90\xE3\xE1\xE1\xAA\xA8\xA9",
    /* 32 */ "\x8F\xA5\xE0\xA5\xA2\xAE\xA4 \xE1 \x90\xE3\xE1\xE1\xAA\xAE\xA3\xAE",
    /* 33 */
    "\x92\xA5\xE5\xE2, \xAA\xA0\xA6\xA5\xE2\xE1\xEF, \xA2 ANSI Windows "
    "\xAA\xAE\xA4\xA8\xE0\xAE\xA2\xAA\xA5\n\x8F\xA5\xE0\xA5\xAA\xAB\xEE\xE7\xA8\xE2\xEC "
    "\xA2\xE5\xAE\xA4\xAD\xAE\xA9 \xE0\xA5\xA6\xA8\xAC (Y/N)?",
    /* 34 */
    "\x92\xA5\xE5\xE2, \xAA\xA0\xA6\xA5\xE2\xE1\xEF, \xA2 OEM DOS "
    "\xAA\xAE\xA4\xA8\xE0\xAE\xA2\xAA\xA5\n\x8F\xA5\xE0\xA5\xAA\xAB\xEE\xE7\xA8\xE2\xEC "
    "\xA2\xE5\xAE\xA4\xAD\xAE\xA9 \xE0\xA5\xA6\xA8\xAC (Y/N)?",
    /* 35 */ "ANSI WINDOWS",
    /* 36 */ "OEM DOS",
    /* 37 */
    "\x8E\xE8\xA8\xA1\xAA\xA0 %d \xAF\xE0\xA8 \xAE\xE2\xAA\xE0\xEB\xE2\xA8\xA8 \xE4\xA0\xA9\xAB\xA0 %s",
    /* 38 */ "\x94\xA0\xA9\xAB %s \xAD\xA5 \xAE\xE2\xAA\xE0\xEB\xE2",
    /* 39 */ "\x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xA0\xE0\xA3\xE3\xAC\xA5\xAD\xE2",
    /* 40 */
    "KELDUR \xA0\xAD\xA0\xAB\xA8\xA7\xA0\xE2\xAE\xE0 \xAD\xA5\xAC\xA5\xE6\xAA\xA8\xE5 "
    "\xAF\xE0\xA5\xA4\xAB\xAE\xA6\xA5\xAD\xA8\xA9, \xA2\xA5\xE0\xE1\xA8\xEF 2.1\n",  // the Russian banner
                                                                                     // (code page 866)
    /* 41 */ "\n\n\x8C\x8D\x8E\x86\x85\x91\x92\x82\x85\x8D\x8D\x9B\x85 \x87\x8D\x80\x97\x85\x8D\x88\x9F:\n",
    /* 42 */ "\x91\xAB\xAE\xA2\xA0\xE0\xEC %s \xA7\xA0\xA3\xE0\xE3\xA6\xA5\xAD",
    /* 43 */ "\x91\xAB\xAE\xA2\xA0\xE0\xEC %s \xAD\xA5 \xA7\xA0\xA3\xE0\xE3\xA6\xA5\xAD",
    /* 44 */ "\x91\xE2\xE0\xAE\xAA: %-ld ",
    /* 45 */ "\x91\xA8\xAC\xA2.: %-ld ",
    /* 46 */ "\x91\xAB\xAE\xA2: %-ld ",
    /* 47 */ "\x8D\xA0\xA9\xA4\xA5\xAD\xAE: %-ld ",
    /* 48 */ "\x82\xE0\xA5\xAC\xEF %d:%02d:%02d ",
    /* 49 */ "\n\x91\xAB\xAE\xA2 \xA2 \xAC\xA8\xAD: %-5d",
    /* 50 */
    "\x96\xA5\xAD\xA0 \xA7\xA0 \x91\xAB\xAE\xA2\xAE: %s \x82\xE1\xA5\xA3\xAE \xAA \x8E\xAF\xAB\xA0\xE2\xA5: "
    "%-8.2f",
    /* 51 */ "Error: incorrect number\xA0 %c.",
    /* 52 */ "Error: incorrect number\xA0 %c.",
};

// "Schreiben Sie einen Satz, oder Satz einfügen. Enter drücken." (code page 850)
const char prompt_text[] =
    "Schreiben Sie einen Satz, oder Satz einf\x81gen. Enter dr\x81"
    "cken.";

const char no_memory_text[] = "No memory";

const char version_text[] = GORVAN_VERSION;

}  // namespace gorvan
