// The words of the plan from past results (UTF-8).
#pragma once

namespace kelmira::results_words {

// the plan's strategy when made from them
inline constexpr char kStrategy[] = "過去の結果";
inline constexpr char kYear[] = "年の";
inline constexpr char kResults[] = "結果 ";
inline constexpr char kPeople[] = "人 (";
inline constexpr char kRange[] = "〜";
inline constexpr char kFrom[] = ") から";
inline constexpr char kTooFew[] = "目標の±30%の完走者が20人に満たない (";
inline constexpr char kTooFewTail[] = "人) ため、過去の結果に代えて実績型で計画します";

}  // namespace kelmira::results_words
