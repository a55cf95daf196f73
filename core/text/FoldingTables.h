#pragma once
// The fixed tables of the tolerant word comparison, as data (FoldingTables.cpp is
// generated from the tables and not edited by hand). Each table is sorted by its key.
#include <cstddef>

namespace scrivora::text_tables {

// A non-ASCII UTF-16 code unit and the one to four ASCII characters it folds to.
struct AsciiFoldEntry {
    char16_t unit;
    const char* ascii;
};

// A hiragana and its romanisation (small kana as their full-size forms).
struct KanaRomajiEntry {
    char16_t unit;
    const char* romaji;
};

// A katakana and the hiragana 0x60 below it.
struct KanaPairEntry {
    char16_t katakana;
    char16_t hiragana;
};

inline constexpr std::size_t kAsciiFoldingSize = 1242;
inline constexpr std::size_t kHiraganaToRomajiSize = 83;
inline constexpr std::size_t kKatakanaToHiraganaSize = 83;

extern const AsciiFoldEntry kAsciiFolding[kAsciiFoldingSize];
extern const KanaRomajiEntry kHiraganaToRomaji[kHiraganaToRomajiSize];
extern const KanaPairEntry kKatakanaToHiragana[kKatakanaToHiraganaSize];

}  // namespace scrivora::text_tables
