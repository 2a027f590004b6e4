// The converter tables behind kernel/codepage.h, one byte per source byte.
// Generated into converter_tables.cpp by scripts/gen_converter_tables.py.
#pragma once

namespace gorvan {

extern const unsigned char cp_mac_to_oem[256];
extern const unsigned char cp_oem_to_mac[256];
extern const unsigned char cp_ruansi_to_oem[256];
extern const unsigned char cp_ruoem_to_ansi[256];
extern const unsigned char cp_ansi_to_koi8[256];
extern const unsigned char cp_koi8_to_ansi[256];
extern const unsigned char cp_oem_to_koi8[256];
extern const unsigned char cp_koi8_to_oem[256];
extern const unsigned char cp_ansi_to_iso[256];
extern const unsigned char cp_iso_to_ansi[256];
extern const unsigned char cp_oem_to_iso[256];
extern const unsigned char cp_iso_to_oem[256];
extern const unsigned char cp_ansi_to_oem[256];
extern const unsigned char cp_oem_to_ansi[256];

}  // namespace gorvan
