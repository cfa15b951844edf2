#pragma once
// Byte layout of the "VQQB" question-base file, shared by the game's reader and tools/makebase.

namespace vqqb {

// Characters 1..1792 of a record are stored XOR (position % kScrambleModulus), position 1-based.
constexpr int kScrambleModulus = 7;

constexpr int kMagicBytes = 8;      // "VQQB" in UTF-16LE
constexpr int kTitleChars = 128;    // 256 bytes, read and ignored
constexpr int kCountChars = 4;      // decimal, filled with '|'
constexpr int kHeaderBytes = 272;
constexpr int kRecordChars = 1793;  // 3586 bytes
constexpr int kScrambledChars = 1792;

// 1-based character positions inside a de-scrambled record.
constexpr int kRoundPos = 1;
constexpr int kStagePos = 2;
constexpr int kTextPos = 3;
constexpr int kTextChars = 255;
constexpr int kAnswerPos = 258;
constexpr int kAnswerSlots = 32;
constexpr int kAnswerChars = 40;
constexpr int kRightAnswerPos = 1538;
constexpr int kCommentPos = 1539;
constexpr int kCommentChars = 255;

constexpr char16_t kFill = u'|';

}  // namespace vqqb
