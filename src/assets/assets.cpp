#include "assets/assets.h"

#include "assets/asset_paths.h"
#include "assets/language.h"
#include "platform/platform.h"

ImageTable images;
SoundTable sounds;
int32_t title_loop_ms;
Language language;

namespace {

int Picture(const char* path) { return LoadImageFile(path, 0); }

// A picture that carries text, in the chosen language.
int Picture(const char* ja, const char* en) { return Picture(Say(ja, en)); }

void Sheet(const char* path, int total, int across, int down, int w, int h, int* frames) {
  LoadImageSheet(path, total, across, down, w, h, frames, 0);
}

int Sound(const char* path) { return LoadSoundFile(path, 3, -1); }

void LoadImages() {
  namespace p = asset_path;
  images.backdrop_image = Picture(p::kBackdrop);
  images.logo_image = Picture(p::kLogo);
  images.option_title = Picture(p::kOptionTitle, p::kOptionTitleEn);
  images.config_title = Picture(p::kConfigTitle, p::kConfigTitleEn);
  images.press_button_image = Picture(p::kPressButton, p::kPressButtonEn);
  images.entry_title = Picture(p::kEntryTitle, p::kEntryTitleEn);
  images.network_image = Picture(p::kNetwork, p::kNetworkEn);
  images.white_image = Picture(p::kWhite);
  images.dialog_image = Picture(p::kDialog);
  images.lose_image = Picture(p::kLose);
  images.block_image = Picture(p::kBlock);
  images.title_art = Picture(p::kTitleArt);
  for (int i = 0; i < 3; ++i) images.count_digit[i] = Picture(p::kCountDigit[i]);
  images.bomb1 = Picture(p::kBomb[0]);
  images.bomb2 = Picture(p::kBomb[1]);
  images.bomb3 = Picture(p::kBomb[2]);
  Sheet(p::kWaveSheet, p::kWaveFrames, p::kWaveAcross, p::kWaveDown, p::kWaveW, p::kWaveH, images.wave_frames);
  images.mark_image = Picture(p::kMark);
  images.orb_image = Picture(p::kOrb);
  for (int s = 0; s < 7; ++s) {
    Sheet(p::kCharSheet[s], p::kCharFrames, p::kCharAcross, p::kCharDown, p::kCharW, p::kCharH,
          images.char_frames[s]);
  }
  for (int i = 0; i < 4; ++i) images.panel_image[i] = Picture(p::kPanel[i]);
}

void LoadSounds() {
  namespace p = asset_path;
  sounds.se_fall = Sound(p::kSeFall);
  sounds.se_cancel = Sound(p::kSeCancel);
  sounds.se_select = Sound(p::kSeSelect);
  sounds.se_enter = Sound(p::kSeEnter);
  sounds.se_damage = Sound(p::kSeDamage);
  sounds.se_confirm = Sound(p::kSeConfirm);
  sounds.se_finish = Sound(p::kSeFinish);
  sounds.se_winner = Sound(p::kSeWinner);
  sounds.se_explosion = Sound(p::kSeExplosion);
  SetSoundVolume(200, sounds.se_winner);
  for (int i = 0; i < 8; ++i) sounds.piano[i] = Sound(p::kPiano[i]);
  for (int i = 0; i < 8; ++i) SetSoundVolume(255, sounds.piano[i]);
  sounds.se_signal = Sound(p::kSeSignal);
}

// A screenshot of a whole screen, shown only by the wipe into its menu.
int ScreenshotLater(const char* ja, const char* en) {
  int frame = -1;
  LoadImageSheetLater(Say(ja, en), 1, 1, 1, 640, 480, &frame);
  return frame;
}

// The pictures no screen shows before the title's menu is chosen from are
// decoded on worker threads while the title starts, rather than before its
// first frame. The confetti sheet of the result screen is by far the
// largest picture; started last, its decoding never holds the sheet beside
// the other pictures' and sounds' loading buffers.
void LoadLaterPictures() {
  namespace p = asset_path;
  images.shot_entry = ScreenshotLater(p::kShotEntry, p::kShotEntryEn);
  images.shot_config = ScreenshotLater(p::kShotConfig, p::kShotConfigEn);
  images.shot_option = ScreenshotLater(p::kShotOption, p::kShotOptionEn);
  LoadImageSheetLater(p::kConfettiSheet, p::kConfettiFrames, p::kConfettiAcross, p::kConfettiDown,
                      p::kConfettiW, p::kConfettiH, images.confetti_frames);
}

}  // namespace

void LoadAssets() {
  LoadImages();
  LoadSounds();
  LoadLaterPictures();
  title_loop_ms = 4457;
}

void ResetAssetTables() {
  int* image_handles = reinterpret_cast<int*>(&images);
  for (unsigned i = 0; i < sizeof images / sizeof(int); ++i) image_handles[i] = -1;
  int* sound_handles = reinterpret_cast<int*>(&sounds);
  for (unsigned i = 0; i < sizeof sounds / sizeof(int); ++i) sound_handles[i] = -1;
  title_loop_ms = 0;
  language = Language::Ja;
}
