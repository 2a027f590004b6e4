#include "kernel/codepage.h"

#include "kernel/converter_tables.h"

namespace gorvan {

namespace {

inline char look(const unsigned char* table, char ch) {
    return static_cast<char>(table[static_cast<unsigned char>(ch)]);
}

char* convert(const unsigned char* table, const char* src, char* dst) {
    if (!src || !dst) return dst;
    // Byte for byte, so writing over src as we go is safe.
    for (; *src; ++src, ++dst) *dst = look(table, *src);
    *dst = '\0';
    return dst;
}

}  // namespace

char _mactooem(char ch) { return look(cp_mac_to_oem, ch); }
char _oemtomac(char ch) { return look(cp_oem_to_mac, ch); }
char _ruansitooem(char ch) { return look(cp_ruansi_to_oem, ch); }
char _ruoemtoansi(char ch) { return look(cp_ruoem_to_ansi, ch); }
char _ansitokoi8(char ch) { return look(cp_ansi_to_koi8, ch); }
char _koi8toansi(char ch) { return look(cp_koi8_to_ansi, ch); }
char _oemtokoi8(char ch) { return look(cp_oem_to_koi8, ch); }
char _koi8tooem(char ch) { return look(cp_koi8_to_oem, ch); }
char _ansitoiso(char ch) { return look(cp_ansi_to_iso, ch); }
char _isotoansi(char ch) { return look(cp_iso_to_ansi, ch); }
char _oemtoiso(char ch) { return look(cp_oem_to_iso, ch); }
char _isotooem(char ch) { return look(cp_iso_to_oem, ch); }
char _ansitooem(char ch) { return look(cp_ansi_to_oem, ch); }
char _oemtoansi(char ch) { return look(cp_oem_to_ansi, ch); }

char* strmactooem(const char* src, char* dst) { return convert(cp_mac_to_oem, src, dst); }
char* strrumactooem(const char* src, char* dst) { return convert(cp_mac_to_oem, src, dst); }
char* stroemtomac(const char* src, char* dst) { return convert(cp_oem_to_mac, src, dst); }
char* strruoemtomac(const char* src, char* dst) { return convert(cp_oem_to_mac, src, dst); }
char* strruansitooem(const char* src, char* dst) { return convert(cp_ruansi_to_oem, src, dst); }
char* strruoemtoansi(const char* src, char* dst) { return convert(cp_ruoem_to_ansi, src, dst); }
char* stransitokoi8(const char* src, char* dst) { return convert(cp_ansi_to_koi8, src, dst); }
char* strkoi8toansi(const char* src, char* dst) { return convert(cp_koi8_to_ansi, src, dst); }
char* stroemtokoi8(const char* src, char* dst) { return convert(cp_oem_to_koi8, src, dst); }
char* strkoi8tooem(const char* src, char* dst) { return convert(cp_koi8_to_oem, src, dst); }
char* stransitoiso(const char* src, char* dst) { return convert(cp_ansi_to_iso, src, dst); }
char* strisotoansi(const char* src, char* dst) { return convert(cp_iso_to_ansi, src, dst); }
char* stroemtoiso(const char* src, char* dst) { return convert(cp_oem_to_iso, src, dst); }
char* strisotooem(const char* src, char* dst) { return convert(cp_iso_to_oem, src, dst); }
char* stransitooem(const char* src, char* dst) { return convert(cp_ansi_to_oem, src, dst); }
char* stroemtoansi(const char* src, char* dst) { return convert(cp_oem_to_ansi, src, dst); }

}  // namespace gorvan
