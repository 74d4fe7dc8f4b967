#pragma once

#include <QStringView>
#include <QVarLengthArray>

#include <utility>

// A quick test over a whole line, sixteen bytes at a time, that rules out most lines before a
// closer look: the output path makes several such looks at every line a trainer prints.
// ASCII letters are compared in either case, so the test is true at least wherever the same
// text lower-cased (NeedleScanner::fold) would hold the letters.
namespace tessarine::AsciiScan {

// Whether `text` holds `first` directly followed by `second` (each compared with bit 0x20 set,
// which takes an ASCII letter in either case, and lets a few other characters through too).
bool containsPair(QStringView text, char16_t first, char16_t second);
// Whether it holds either pair, in one pass over the text.
bool containsEitherPair(QStringView text, char16_t first, char16_t second, char16_t otherFirst,
                        char16_t otherSecond);

// The first place at or after `from` where `text` holds `character` (ASCII, not NUL), or -1.
qsizetype indexOf(QStringView text, char16_t character, qsizetype from = 0);

// Which of two characters (compared exactly), of two pairs (either of them) and of one more pair
// a text holds, the pairs compared as containsEitherPair compares them: four looks at a line in
// one pass.
struct PairLook
{
    char16_t first;
    char16_t second;
    char16_t otherFirst;
    char16_t otherSecond;
};
struct Looks
{
    bool character = false;
    bool otherCharacter = false;
    bool pair = false;
    bool otherPair = false;
};
// Every character and pair unit must be ASCII and neither NUL nor a space.
Looks look(QStringView text, char16_t character, char16_t otherCharacter, PairLook pair,
           std::pair<char16_t, char16_t> otherPair);

// Marks in `bits` (bit i of word i / 64; as many words as the text needs, all written) the
// places where an ASCII letter, of either case, begins the text or follows anything but an ASCII
// letter: where a word begins, also right after a digit or an underscore.
void markLetterStarts(QStringView text, QVarLengthArray<quint64, 8> &bits);

} // namespace tessarine::AsciiScan
