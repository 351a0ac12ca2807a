#include <lame/lame.h>

#include <cstdio>
#include <cstdlib>

#include "encoders.h"

namespace {

[[noreturn]] void LameFailed(const char* what) {
  std::fprintf(stderr, "mirelto-assetgen: MP3 encoding failed: %s\n", what);
  std::exit(1);
}

}  // namespace

Bytes EncodeMp3(const Samples& mono, int kilobits_per_second) {
  lame_global_flags* lame = lame_init();
  if (lame == nullptr) LameFailed("no encoder");
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, kilobits_per_second);
  lame_set_quality(lame, 2);
  // The first frame is an info tag that tells decoders how many samples of
  // encoder delay and padding to drop.
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) < 0) LameFailed("bad parameters");

  std::vector<short> pcm(mono.size());
  for (size_t i = 0; i < mono.size(); ++i) pcm[i] = ToPcm16(mono[i]);
  // The worst case the encoder documents: 1.25 times the samples plus 7200.
  Bytes out(pcm.size() * 5 / 4 + 7200 + 7200);
  int written = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                                   static_cast<int>(out.size()));
  if (written < 0) LameFailed("encoding");
  const int flushed = lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) LameFailed("flushing");
  out.resize(static_cast<size_t>(written + flushed));

  unsigned char tag[2880];
  const size_t tag_size = lame_get_lametag_frame(lame, tag, sizeof tag);
  if (tag_size == 0 || tag_size > out.size()) LameFailed("no info tag");
  std::copy(tag, tag + tag_size, out.begin());
  lame_close(lame);
  return out;
}
