// Writes every picture of the image table at the path the game loads it
// from (the three screen shots excepted: those are taken from real screens).
#include <filesystem>

#include "assets/asset_paths.h"
#include "draw/text.h"
#include "generate.h"
#include "images/pictures.h"

// Writes only the icon, for the --icon path in main, without opening the text font that
// GenerateImages opens.
void GenerateIcon(const std::filesystem::path& file) { imagegen::WritePng(file, imagegen::DrawIcon()); }

void GenerateImages(const std::filesystem::path& out) {
  using namespace imagegen;
  namespace ap = asset_path;
  // The font stays open until CloseTextFont at the end, so any picture that sets text must be
  // drawn between these two calls.
  OpenTextFont();
  WritePng(out / ap::kBackdrop, DrawBackdrop());
  WritePng(out / ap::kLogo, DrawLogo());
  WritePng(out / ap::kOptionTitle, DrawTitleBanner("オプション"));
  WritePng(out / ap::kConfigTitle, DrawTitleBanner("コンフィグ"));
  WritePng(out / ap::kPressButton, DrawPressButton(false));
  WritePng(out / ap::kEntryTitle, DrawTitleBanner("エントリー設定"));
  WritePng(out / ap::kNetwork, DrawNetworkNotice(false));
  // The English banners get the Japanese text as well, so each plate keeps the Japanese plate's
  // size and the screens keep their layout.
  WritePng(out / ap::kOptionTitleEn, DrawTitleBanner("Options", "オプション"));
  WritePng(out / ap::kConfigTitleEn, DrawTitleBanner("Buttons", "コンフィグ"));
  WritePng(out / ap::kPressButtonEn, DrawPressButton(true));
  WritePng(out / ap::kEntryTitleEn, DrawTitleBanner("Players", "エントリー設定"));
  WritePng(out / ap::kNetworkEn, DrawNetworkNotice(true));
  WritePng(out / ap::kWhite, DrawWhite());
  WritePng(out / ap::kDialog, DrawDialogWindow());
  WritePng(out / ap::kLose, DrawLoseBadge());
  WritePng(out / ap::kBlock, DrawBlock());
  WritePng(out / ap::kTitleArt, DrawTitleArt());
  // Indexes 0 to 2 become digits 1 to 3, the range DrawCountDigit expects because it indexes its
  // colour tables with digit - 1.
  for (int d = 0; d < 3; ++d) WritePng(out / ap::kCountDigit[d], DrawCountDigit(d + 1));
  // Stages also run from 1 to 3.
  for (int s = 0; s < 3; ++s) WritePng(out / ap::kBomb[s], DrawBomb(s + 1));
  WritePng(out / ap::kWaveSheet, DrawWaveSheet());
  WritePng(out / ap::kMark, DrawMark());
  WritePng(out / ap::kOrb, DrawOrb());
  // Writes its own file instead of returning a canvas.
  WriteConfettiSheet(out / ap::kConfettiSheet);
  // The loop counts must not exceed the sizes of ap::kCharSheet and ap::kPanel, which they index.
  for (int c = 0; c < 7; ++c) WritePng(out / ap::kCharSheet[c], DrawCharacterSheet(c));
  for (int p = 0; p < 4; ++p) WritePng(out / ap::kPanel[p], DrawPanel(p));
  CloseTextFont();
}
