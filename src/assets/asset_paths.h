// Every file of the asset set, relative to the working directory. The game
// loads them from here and the asset generator writes them here, so both
// always agree on names (Japanese folder and file names included).
#pragma once

namespace asset_path {

// The top folders of the asset set: a folder holding any of them is a data
// folder.
inline constexpr const char* kAssetFolders[3] = {"画像", "SE", "sound"};

// Pictures, in load order.
inline constexpr const char* kBackdrop = "画像/背景/トップ画面.png";
inline constexpr const char* kLogo = "画像/ロゴ/logo.png";
inline constexpr const char* kOptionTitle = "画像/ロゴ/オプション.png";
inline constexpr const char* kConfigTitle = "画像/ロゴ/コンフィグ.png";
inline constexpr const char* kPressButton = "画像/ロゴ/決定ボタンを押してください.png";
inline constexpr const char* kEntryTitle = "画像/ロゴ/エントリー設定.png";
inline constexpr const char* kNetwork = "画像/ロゴ/ネットワーク接続中.png";
inline constexpr const char* kWhite = "画像/背景/真っ白.png";
inline constexpr const char* kDialog = "画像/会話ウィンドウ.png";
inline constexpr const char* kLose = "画像/負け.png";
inline constexpr const char* kBlock = "画像/ブロック.png";
inline constexpr const char* kTitleArt = "画像/タイトルイラスト.png";
inline constexpr const char* kCountDigit[3] = {"画像/数字/イチ.png", "画像/数字/ニ.png", "画像/数字/サン.png"};
inline constexpr const char* kBomb[3] = {"画像/武器/爆弾１.png", "画像/武器/爆弾２.png", "画像/武器/爆弾３.png"};
inline constexpr const char* kWaveSheet = "画像/武器/波.png";
inline constexpr const char* kMark = "画像/武器/真ポイント.png";
inline constexpr const char* kOrb = "画像/武器/光球.png";
inline constexpr const char* kConfettiSheet = "画像/kamifubuki.png";
inline constexpr const char* kCharSheet[7] = {
    "画像/キャラ/ユウト.png", "画像/キャラ/ヒカル.png", "画像/キャラ/あや姫.png", "画像/キャラ/ユウカ.png",
    "画像/キャラ/ノゾミ.png", "画像/キャラ/旅人.png",   "画像/キャラ/セイジ.png",
};
inline constexpr const char* kPanel[4] = {
    "画像/仕掛け/１Ｐパネル.png", "画像/仕掛け/２Ｐパネル.png", "画像/仕掛け/３Ｐパネル.png",
    "画像/仕掛け/４Ｐパネル.png",
};
// Pictures of the entry, button config and option screens; made from the
// real screens by the replay runner when the data folder is prepared.
inline constexpr const char* kShotEntry = "画像/スクショ/SS1.png";
inline constexpr const char* kShotConfig = "画像/スクショ/SS2.png";
inline constexpr const char* kShotOption = "画像/スクショ/SS3.png";

// The English pictures of the ones that carry Japanese text, each in a
// folder `en` beside its Japanese picture and under the same name (the lose
// badge reads "LOSE" in both languages).
inline constexpr const char* kOptionTitleEn = "画像/ロゴ/en/オプション.png";
inline constexpr const char* kConfigTitleEn = "画像/ロゴ/en/コンフィグ.png";
inline constexpr const char* kPressButtonEn = "画像/ロゴ/en/決定ボタンを押してください.png";
inline constexpr const char* kEntryTitleEn = "画像/ロゴ/en/エントリー設定.png";
inline constexpr const char* kNetworkEn = "画像/ロゴ/en/ネットワーク接続中.png";
inline constexpr const char* kShotEntryEn = "画像/スクショ/en/SS1.png";
inline constexpr const char* kShotConfigEn = "画像/スクショ/en/SS2.png";
inline constexpr const char* kShotOptionEn = "画像/スクショ/en/SS3.png";

// Sheet layouts.
inline constexpr int kWaveFrames = 4, kWaveAcross = 4, kWaveDown = 1, kWaveW = 50, kWaveH = 50;
inline constexpr int kConfettiFrames = 36, kConfettiAcross = 3, kConfettiDown = 12, kConfettiW = 640,
                     kConfettiH = 480;
inline constexpr int kCharFrames = 16, kCharAcross = 4, kCharDown = 4, kCharW = 20, kCharH = 28;

// Sound effects, in load order. The gap in the winner jingle's name is one
// ideographic space (U+3000).
inline constexpr const char* kSeFall = "SE/落下.wav";
inline constexpr const char* kSeCancel = "SE/Cancel.wav";
inline constexpr const char* kSeSelect = "SE/Select.wav";
inline constexpr const char* kSeEnter = "SE/Enter.wav";
inline constexpr const char* kSeDamage = "SE/Damage.wav";
inline constexpr const char* kSeConfirm = "SE/確定音.wav";
inline constexpr const char* kSeFinish = "SE/フィニッシュ.wav";
inline constexpr const char* kSeWinner = "SE/Mirelto　勝者決定！！.ogg";
inline constexpr const char* kSeExplosion = "SE/爆発.wav";
// do, re, mi, fa, so, la, si, high do; the file names spell la as "ra".
inline constexpr const char* kPiano[8] = {
    "SE/piano_do.wav", "SE/piano_re.wav", "SE/piano_mi.wav", "SE/piano_fa.wav",
    "SE/piano_so.wav", "SE/piano_ra.wav", "SE/piano_si.wav", "SE/piano_do2.wav",
};
inline constexpr const char* kSeSignal = "SE/signal.mp3";

// Music, loaded by the music step when its scene starts.
inline constexpr const char* kTitleMusic = "sound/Mirelto　タイトル(ループ４秒４５７).ogg";
inline constexpr const char* kBattleMusic = "sound/Dalvenne.ogg";

}  // namespace asset_path
