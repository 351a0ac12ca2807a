/*
 * Builds one trace line, a single-line JSON object, by reading the game's global state at the
 * moment of the call. TraceLine writes the keys in a fixed order and hands nested parts to helpers
 * that each append to the same Json writer. The writer keeps only enough state to place commas, so
 * every value must go through it in document order, and the result is taken once at the end.
 */
#include "trace.h"

#include "app/online_play.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

// A small writer for the trace's JSON: objects and arrays of whole numbers,
// booleans, null and plain ASCII names.
class Json {
 public:
  // Key's own Separate adds the comma before the name, then after_key_ makes the following value
  // skip it: Open('{'), Key("a"), Num(1), Key("b") gives {"a":1,"b":.
  Json& Key(const char* name) {
    Separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    after_key_ = true;
    return *this;
  }
  Json& Num(int64_t v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
  }
  Json& Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
  }
  Json& Null() {
    Separate();
    out_ += "null";
    return *this;
  }
  Json& Str(const std::string& s) {
    Separate();
    out_ += '"' + s + '"';
    return *this;
  }
  Json& Open(char c) {
    Separate();
    out_ += c;
    first_ = true;
    return *this;
  }
  // A single flag serves every nesting depth: after a Close, the next value is never first in the
  // enclosing container, because the closed one already sat there.
  Json& Close(char c) {
    out_ += c;
    first_ = false;
    return *this;
  }
  // Moves the text out, so it is called once, after the last Close.
  std::string Take() { return std::move(out_); }

 private:
  void Separate() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string out_;
  bool first_ = true;
  bool after_key_ = false;
};

void SceneName(Json& j) {
  switch (scene) {
    case Title: j.Str("Title"); break;
    case Battle: j.Str("Battle"); break;
    case Entry: j.Str("Entry"); break;
    case Option: j.Str("Option"); break;
    case Config: j.Str("Config"); break;
    case Result: j.Str("Result"); break;
    case Exit: j.Str("Exit"); break;
    // A scene outside the named ones is written as its number.
    default: j.Num(scene);
  }
}

void Names(Json& j, const std::vector<std::string>& names) {
  j.Open('[');
  for (const std::string& n : names) j.Str(n);
  j.Close(']');
}

// Row-major: an array of kBoardSize rows, each of kBoardSize numbers.
void Grid(Json& j, const int32_t (&grid)[kBoardSize][kBoardSize]) {
  j.Open('[');
  for (const auto& row : grid) {
    j.Open('[');
    for (int32_t v : row) j.Num(v);
    j.Close(']');
  }
  j.Close(']');
}

void Row(Json& j, std::initializer_list<int64_t> values) {
  j.Open('[');
  for (int64_t v : values) j.Num(v);
  j.Close(']');
}

void Players(Json& j) {
  j.Open('[');
  for (int p = 0; p < kPlayers; ++p) {
    const Player& pl = players[p];
    j.Open('{');
    // The level comes from com_intent at the same index as the player.
    j.Key("kind").Num(pl.kind).Key("level").Num(com_intent[p].level);
    j.Key("x").Num(pl.x).Key("y").Num(pl.y).Key("lives").Num(pl.lives).Key("facing").Num(pl.facing);
    j.Key("energy").Num(pl.energy).Key("sinking").Num(pl.sinking);
    j.Close('}');
  }
  j.Close(']');
}

void ComIntents(Json& j) {
  j.Open('[');
  for (const ComIntent& c : com_intent) {
    j.Open('{');
    j.Key("move_x").Num(c.move_x).Key("move_y").Num(c.move_y).Key("want_bomb").Num(c.want_bomb);
    j.Key("want_mark").Num(c.want_mark).Key("want_wave").Num(c.want_wave);
    j.Close('}');
  }
  j.Close(']');
}

void BattleState(Json& j) {
  j.Open('{');
  j.Key("frame").Num(battle_frame).Key("countdown").Num(countdown);
  j.Key("players");
  Players(j);
  j.Key("com");
  ComIntents(j);
  j.Key("paint");
  Grid(j, panel_paint);
  j.Key("age");
  Grid(j, panel_age);
  j.Key("bombs").Open('[');
  for (int i = 0; i < kBombSlots; ++i) {
    const Bomb& b = bombs[i];
    // Only bombs with a positive fuse appear, as [slot, col, row, fuse, owner]; the slot leads
    // because free slots are skipped, so position in the array no longer tells it.
    if (b.fuse > 0) Row(j, {i, b.col, b.row, b.fuse, b.owner});
  }
  j.Close(']');
  j.Key("waves").Open('[');
  for (int i = 0; i < kWaveSlots; ++i) {
    const Wave& w = waves[i];
    // Waves and marks below kFreeOwner are listed, each row likewise led by its slot.
    if (w.owner < kFreeOwner) Row(j, {i, w.x, w.y, w.dir, w.owner, w.launched});
  }
  j.Close(']');
  j.Key("marks").Open('[');
  for (int i = 0; i < kMarkSlots; ++i) {
    const PointMark& m = marks[i];
    if (m.owner < kFreeOwner) Row(j, {i, m.col, m.row, m.owner});
  }
  j.Close(']');
  j.Close('}');
}

void Music(Json& j) {
  j.Open('{').Key("state").Num(music_state).Key("track");
  // A track name appears only while music_state is nonzero and the track is title or battle;
  // otherwise it is null.
  if (music_state != 0 && music_track == MusicTrack::Title) {
    j.Str("title");
  } else if (music_state != 0 && music_track == MusicTrack::Battle) {
    j.Str("battle");
  } else {
    j.Null();
  }
  j.Close('}');
}

void Bindings(Json& j) {
  j.Open('[');
  for (const KeyBinding& b : bindings) Row(j, {b.left, b.up, b.right, b.down, b.bomb, b.mark, b.wave, b.skip});
  j.Close(']');
}

}  // namespace

std::string TraceLine(int64_t tick, const std::vector<std::string>& played, const std::vector<std::string>& stopped) {
  Json j;
  j.Open('{');
  j.Key("tick").Num(tick);
  j.Key("scene");
  SceneName(j);
  j.Key("wipe");
  // The wipe is an object only while wipe_frame is positive; zero or less writes null.
  if (wipe_frame > 0) {
    j.Open('{').Key("frame").Num(wipe_frame).Key("frames").Num(wipe_frames).Close('}');
  } else {
    j.Null();
  }
  j.Key("played");
  Names(j, played);
  j.Key("stopped");
  Names(j, stopped);
  j.Key("music");
  Music(j);
  j.Key("pads").Num(pad_count);
  j.Key("title").Open('{');
  j.Key("timer").Num(title_timer).Key("menu_open").Bool(title_menu_open).Key("cursor").Num(title_cursor);
  j.Close('}');
  j.Key("entry_anim").Num(entry_anim);
  j.Key("option_cursor").Num(option_cursor);
  j.Key("config").Open('{').Key("player").Num(config_player).Key("slot").Num(config_slot).Close('}');
  j.Key("options").Open('{');
  j.Key("lives").Num(game_options.lives).Key("time_limit").Num(game_options.time_limit);
  j.Key("double_speed").Num(game_options.double_speed).Key("bomb_countdown").Num(game_options.bomb_countdown);
  j.Close('}');
  j.Key("bindings");
  Bindings(j);
  j.Key("battle");
  BattleState(j);
  j.Key("net");
  // Online counters appear only during an online game; otherwise net is null.
  if (OnlineActive()) {
    const OnlineStatus o = GetOnlineStatus();
    j.Open('{').Key("machine").Num(o.machine).Key("peers").Num(o.peers);
    j.Key("confirmed").Num(o.confirmed).Key("rollbacks").Num(o.rollbacks).Close('}');
  } else {
    j.Null();
  }
  j.Key("paused").Bool(battle_paused);
  j.Close('}');
  // The object carries no trailing newline.
  return j.Take();
}
