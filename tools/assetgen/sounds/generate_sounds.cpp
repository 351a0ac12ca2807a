// Writes every sound of the asset set. The two long music tracks are the
// expensive part (rendering and Vorbis encoding), so they are made on a
// second thread while this one makes the rest.
#include <thread>

#include "assets/asset_paths.h"
#include "effects.h"
#include "encoders.h"
#include "generate.h"
#include "music.h"

namespace {

constexpr float kMusicQuality = 0.3f;
constexpr float kJingleQuality = 0.5f;

void WriteEffects(const std::filesystem::path& out) {
  namespace ap = asset_path;
  const struct {
    const char* path;
    Samples (*make)();
  } effects[] = {
      {ap::kSeFall, FallSound},       {ap::kSeCancel, CancelSound},     {ap::kSeSelect, SelectSound},
      {ap::kSeEnter, EnterSound},     {ap::kSeDamage, DamageSound},     {ap::kSeConfirm, ConfirmSound},
      {ap::kSeFinish, FinishSound},   {ap::kSeExplosion, ExplosionSound},
  };
  for (const auto& e : effects) WriteAssetFile(out / e.path, EncodeWav(e.make()));
  for (int degree = 0; degree < kPianoNotes; ++degree) {
    WriteAssetFile(out / ap::kPiano[degree], EncodeWav(PianoNoteSound(degree)));
  }
  WriteAssetFile(out / ap::kSeSignal, EncodeMp3(SignalSound(), 128));
  WriteAssetFile(out / ap::kSeWinner, EncodeVorbis(RenderWinnerJingle(), kJingleQuality));
}

}  // namespace

void GenerateSounds(const std::filesystem::path& out) {
  std::thread title([&out] {
    WriteAssetFile(out / asset_path::kTitleMusic, EncodeVorbis(RenderTitleMusic(), kMusicQuality));
  });
  WriteAssetFile(out / asset_path::kBattleMusic, EncodeVorbis(RenderBattleMusic(), kMusicQuality));
  WriteEffects(out);
  title.join();
}
