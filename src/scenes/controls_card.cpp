// The controls card: what each key and pad button does on the screen it is
// opened over. The buttons are named from the players' own bindings and the
// battle keys from the battle's own table, so the card says what the game
// really reads.
#include <string>
#include <vector>

#include "assets/language.h"
#include "battle/battle_input.h"
#include "battle/battle_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/cards.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

struct CardLine {
  std::string keys;
  std::string action;
};

struct Card {
  std::string title;
  std::vector<CardLine> lines;
  bool battle_table = false;  // the battle's table of walk, bomb, mark, wave
};

constexpr int kLeft = 24, kRight = 616;
constexpr int kKeyX = 44, kActionX = 250;
constexpr int kLineHeight = 26;
// Columns of the battle table: who, walk, bomb, mark, wave.
constexpr int kColumnX[5] = {44, 150, 300, 392, 484};

Colour Rgb(const CardColour& c) { return RgbColor(c.r, c.g, c.b); }

std::string PadButton(int32_t slot) { return std::string(Say("パッド", "pad ")) + PadButtonName(slot); }

// Menus take any pad's bomb button as decide and its mark button as cancel;
// player 1's bindings name them.
std::string Decide() { return "Z / " + PadButton(bindings[0].bomb); }
std::string Cancel(const char* key) { return std::string(key) + " / " + PadButton(bindings[0].mark); }

std::string KeyLabel(int scan_code) {
  switch (scan_code) {
    case KeyUp: return "↑";
    case KeyLeft: return "←";
    case KeyDown: return "↓";
    case KeyRight: return "→";
    default: break;
  }
  for (int i = 0; i < kKeyNameCount; ++i) {
    if (kKeyNames[i].scan_code == scan_code) return kKeyNames[i].name;
  }
  return "?";
}

Card TitleCard() {
  if (!title_menu_open) {
    return {Say("タイトル", "Title"),
            {{Decide(), Say("メニューを開く", "open the menu")},
             {"1P " + PadButton(bindings[0].skip), Say("オープニングを飛ばす", "skip the intro")},
             {"Esc", Say("ゲームを終了", "quit the game")}}};
  }
  return {Say("タイトルメニュー", "Title menu"),
          {{Say("↑↓ / 十字ボタン", "↑↓ / d-pad"), Say("項目を選ぶ", "choose an item")},
           {Decide(), Say("決定", "take the item")},
           {Cancel("X"), Say("メニューを閉じる", "close the menu")},
           {"Esc", Say("ゲームを終了", "quit the game")}}};
}

Card EntryCard() {
  return {Say("エントリー", "Players"),
          {{"Q W E R", Say("1P～4PにCOM: 追加・強く・外す", "COM as 1P-4P: add, stronger, out")},
           {PadButton(bindings[0].bomb), Say("参加 / 参加中なら対戦開始", "join; if in: start the battle")},
           {PadButton(bindings[0].mark), Say("抜ける / 不参加ならタイトルへ", "leave; if out: back to title")},
           {"A / S", Say("3Pが参加・開始 / 抜ける", "3P joins or starts / leaves")},
           {"Period / Slash", Say("4Pが参加・開始 / 抜ける", "4P joins or starts / leaves")},
           {"A, Q, A", Say("キーだけで3P対COM", "keys only: you (3P) vs a COM")},
           {"Esc", Say("タイトルへ戻る", "back to the title")}}};
}

Card OptionCard() {
  return {Say("オプション", "Options"),
          {{Say("↑↓ / 十字ボタン", "↑↓ / d-pad"), Say("項目を選ぶ", "choose an option")},
           {"← →", Say("値を変える", "change its value")},
           {Decide(), Say("タイトルへ戻る", "back to the title")},
           {"Esc", Say("タイトルへ戻る", "back to the title")}}};
}

Card ConfigCard() {
  return {Say("コンフィグ", "Buttons"),
          {{Say("自分のパッド", "your pad ") + std::string(PadButtonName(bindings[0].bomb)),
            Say("自分の列を開く", "open your column")},
           {Say("パッドのボタン", "pad buttons"), Say("爆弾・マーク・波の順に決める", "set bomb, mark, wave in turn")},
           {Cancel("Z"), Say("タイトルへ戻る", "back to the title")},
           {"Esc", Say("タイトルへ戻る", "back to the title")}}};
}

// Four pad rows of every player's own buttons, then the keys of players 3
// and 4; the table's rows are drawn by DrawBattleTable.
Card BattleCard() {
  return {Say("対戦", "Battle"),
          {{"P / " + PadButton(8), Say("ポーズ・再開", "pause / go on")},
           {"Esc", Say("タイトルへ戻る", "back to the title")}},
          true};
}

Card ResultCard() {
  return {Say("結果", "Result"),
          {{Decide(), Say("タイトルへ戻る", "back to the title")},
           {"Esc", Say("タイトルへ戻る", "back to the title")}}};
}

Card CardOfScene() {
  switch (scene) {
    case Title: return TitleCard();
    case Entry: return EntryCard();
    case Option: return OptionCard();
    case Config: return ConfigCard();
    case Battle: return BattleCard();
    default: return ResultCard();
  }
}

constexpr int kTableRows = 7;  // heading, four pads, two keyboards

void DrawRow(int y, const std::string (&cells)[5], const CardColour& colour) {
  for (int c = 0; c < 5; ++c) DrawTextF(kColumnX[c], y, Rgb(c == 0 ? kCardKey : colour), "%s", cells[c].c_str());
}

void DrawBattleTable(int y) {
  const std::string heading[5] = {"", Say("移動", "walk"), Say("爆弾", "bomb"), Say("マーク", "mark"),
                                  Say("波", "wave")};
  DrawRow(y, heading, kCardTitle);
  for (int p = 0; p < kPlayers; ++p) {
    const KeyBinding& b = bindings[p];
    const std::string row[5] = {std::to_string(p + 1) + Say("P パッド", "P pad"), Say("十字ボタン", "d-pad"),
                                PadButtonName(b.bomb), PadButtonName(b.mark), PadButtonName(b.wave)};
    DrawRow(y + kLineHeight * (p + 1), row, kCardText);
  }
  for (int p = 2; p < kPlayers; ++p) {
    const BattleKeys& k = kBattleKeys[p];
    const std::string walk = KeyLabel(k.up) + " " + KeyLabel(k.left) + " " + KeyLabel(k.down) + " " + KeyLabel(k.right);
    const std::string row[5] = {std::to_string(p + 1) + Say("P キー", "P keys"), walk, KeyLabel(k.bomb),
                                KeyLabel(k.mark), KeyLabel(k.wave)};
    DrawRow(y + kLineHeight * (p + 3), row, kCardText);
  }
}

void DrawBacking(int top, int bottom) {
  SetBlending(0, 0);
  SetBrightness(255, 255, 255);
  DrawRectangle(kLeft, top, kRight, bottom, Rgb(kCardBacking), 1);
  DrawRectangle(kLeft, top, kRight, bottom, Rgb(kCardRim), 0);
  DrawRectangle(kLeft + 1, top + 1, kRight - 1, bottom - 1, Rgb(kCardRim), 0);
}

}  // namespace

void DrawControlsCard() {
  const Card card = CardOfScene();
  const int rows = static_cast<int>(card.lines.size()) + (card.battle_table ? kTableRows : 0);
  const int height = 40 + kLineHeight * rows + 10 + kLineHeight + 12;
  const int top = (480 - height) / 2;
  DrawBacking(top, top + height);
  DrawTextF(kKeyX, top + 10, Rgb(kCardTitle), "%s", card.title.c_str());
  int y = top + 40;
  if (card.battle_table) {
    DrawBattleTable(y);
    y += kLineHeight * kTableRows;
  }
  for (const CardLine& line : card.lines) {
    DrawTextF(kKeyX, y, Rgb(kCardKey), "%s", line.keys.c_str());
    DrawTextF(kActionX, y, Rgb(kCardText), "%s", line.action.c_str());
    y += kLineHeight;
  }
  DrawTextF(kKeyX, y + 10, Rgb(kCardKey), "%s",
            Say("F1 この表   M 音のオン・オフ   F11 全画面", "F1 this card   M sound on/off   F11 full screen"));
}

// Top right on the menus, where none of them puts anything of its own; on
// the result, whose top row is the players' lives and energy, bottom right
// over the frame's corner.
void DrawControlsHint() {
  const int top = scene == Result ? 446 : 6;
  SetBlending(0, 0);
  SetBrightness(255, 255, 255);
  DrawRectangle(494, top, 634, top + 30, Rgb(kCardBacking), 1);
  DrawTextF(504, top + 2, Rgb(kCardKey), "F1");
  DrawTextF(534, top + 2, Rgb(kCardText), "controls");
}
