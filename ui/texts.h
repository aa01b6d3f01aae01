// Every word the window speaks beyond the calculation's own (core/words.h), in one place (UTF-8).
#pragma once

#include "race/race_words.h"

namespace kelmira::texts {

inline constexpr char kTitle[] = "Kelmira";

// Captions
inline constexpr auto& kDistanceGroup = race_words::kDistanceGroup;
inline constexpr auto& kKm = race_words::kKm;
inline constexpr auto& kLap = race_words::kLap;
inline constexpr auto& kGoalTime = race_words::kGoalTime;
inline constexpr auto& kPerKm = race_words::kPerKm;
inline constexpr auto& kPer5Km = race_words::kPer5Km;
inline constexpr auto& kForward = race_words::kForward;
inline constexpr auto& kReverse = race_words::kReverse;
inline constexpr char kLossGroup[] = "ロス計算の場合";
inline constexpr auto& kStartLoss = race_words::kStartLoss;

// Distance presets, in list order: the entry shown and the distance it puts in the box
// (none for typing by hand).
struct Preset {
    const char* shown;
    const char* distance;
};
inline constexpr Preset kPresets[] = {
    {"(手入力)", nullptr}, {" 10 Km", "10"}, {" ハーフ", "21.0975"},
    {" フル", "42.195"},   {" 50 Km", "50"}, {"100 Km", "100"},
};
inline constexpr int kMarathonPreset = 3;

// Hints
inline constexpr char kHintPreset[] = "走る距離を選択します";
inline constexpr char kHintDistance[] = "左のリストから（手入力）を選択して、走る距離を入力します";
inline constexpr auto& kHintForward = race_words::kHintForward;
inline constexpr auto& kHintReverse = race_words::kHintReverse;
inline constexpr char kHintPerKm[] = "1キロラップ";
inline constexpr char kHintPer5Km[] = "５キロラップ";
inline constexpr char kHintLap[] = "ラップタイム";
inline constexpr char kHintGoal[] = "ゴールタイム";
inline constexpr char kHintLoss[] = "スタート時の予想ロスタイム";
inline constexpr char kHintSplits[] = "ロス加算つきラップリスト";
inline constexpr char kHintLossLap[] = "ロス込みラップタイム";

// Context menu
inline constexpr char kMenuVersion[] = "バージョン情報";
inline constexpr char kMenuCopyright[] = "著作権について";
inline constexpr char kMenuRequests[] = "ご要望";

// The race as one file (.kelmira): the entries of the main window's context menu (and of
// the plan window's menu), the title, the question before unsaved changes are lost
inline constexpr char kMenuNewRace[] = "新しいレース";
inline constexpr char kMenuOpenRace[] = "レースを開く...";
inline constexpr char kMenuSaveRace[] = "レースを保存";
inline constexpr char kMenuSaveRaceAs[] = "名前を付けて保存...";
inline constexpr char kMenuRecentRaces[] = "最近のレース";
inline constexpr char kNoRecentRaces[] = "（なし）";
// %1 the race's name (無題 for a race never named, once it has changes); [*] is where
// the title marks unsaved changes
inline constexpr char kRaceTitle[] = "%1[*] — Kelmira";
inline constexpr char kRaceDialogOpen[] = "レースを開く";
inline constexpr char kRaceDialogSave[] = "レースを保存";
inline constexpr char kRaceFilter[] = "Kelmira のレース (*.kelmira)";
inline constexpr char kRaceSuffix[] = "kelmira";
inline constexpr char kRaceNewName[] = "レース";
// %1 the race's name, or 無題 for a race never saved
inline constexpr char kAskSave[] = "「%1」の変更を保存しますか？\n保存しないと変更は失われます。";
inline constexpr char kUntitled[] = "無題";
inline constexpr char kAnswerSave[] = "保存";
inline constexpr char kAnswerDiscard[] = "保存しない";
inline constexpr char kAnswerCancel[] = "キャンセル";
// a race file whose calculation is refused: %1 the file's name, %2 the calculation's message
inline constexpr char kRaceCalculationRefused[] = "「%1」: %2";

// Messages of the window itself; those of a refused calculation are the core's (core/words.h).
inline constexpr auto& kBadValue = race_words::kBadValue;
// A time box's field typed past what it holds; %1: the box's text as typed ("40:30:58").
inline constexpr char kBadTime[] = "'%1' は時間ではありません (0:00:00 から 23:59:59 まで)";
inline constexpr auto& kVersionHead = race_words::kVersionHead;
inline constexpr char kCopyrightHolds[] = "このプログラムの著作権は %1 が保有しています。";
inline constexpr char kRequestsTo[] = "ご要望は";

// Fonts of the design and the families that stand in for them where they are missing.
inline constexpr char kFormFont[] = "ＭＳ Ｐゴシック";
inline constexpr char kFixedFont[] = "ＭＳ ゴシック";

// The kinds of entry in Qt's file dialog (its type column), which qtbase_ja leaves in English
struct QtWord {
    const char* english;
    const char* japanese;
};
inline constexpr QtWord kFileKinds[] = {
    {"Folder", "フォルダ"}, {"File Folder", "フォルダ"}, {"File", "ファイル"},     {"%1 File", "%1 ファイル"},
    {"Drive", "ドライブ"},  {"Alias", "エイリアス"},     {"Shortcut", "ショートカット"}, {"Unknown", "不明"},
};

}  // namespace kelmira::texts
