// The music as Ogg Vorbis: 1.7 KB a second, where IMA ADPCM at twice the rate took 11, and the
// game's mixer streams it as it plays instead of holding it decoded.
//
// A Vorbis encoder is floating-point code of its own, built as its library was: the bytes it
// writes may differ from one machine to another. So a music file is checked by what it holds,
// not by its bytes: the recipe's samples have a fingerprint, which the file carries in its
// comments, and the file's decoded samples must follow the recipe's closely, window by window.

#include "ogg_vorbis.hpp"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sound_synth.hpp"

namespace quillmoor::tools::synth {
namespace {

// VBR quality, -0.1 (smallest) to 1: at 0 a minute of the game's mono music at 11 kHz takes
// about 105 KB, and its harp and drums keep their edges.
constexpr float kQuality = 0.0f;
constexpr long kFeedFrames = 1024;
constexpr const char* kRecipeTag = "QUILLMOOR_RECIPE";
// A window of the decoded piece may stray from the recipe by a tenth of the window's own
// energy (the encoder strays by 2 % at most where the music sounds; a wrong note, or another
// piece, by 100 % and more), plus a floor for the quiet windows, where the encoder's noise
// stays under it (-35 dB of full scale).
constexpr std::size_t kWindow = 2048;
constexpr double kEnergyStray = 0.1;
constexpr double kQuietFloor = 3e-4;  // of full scale, squared, per sample

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Reads an Ogg file from memory for the Vorbis decoder.
struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
  auto& r = *static_cast<Reader*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = r.bytes->size() - r.at;
  const std::size_t n = std::min(wanted, left);
  std::memcpy(into, r.bytes->data() + r.at, n);
  r.at += n;
  return size == 0 ? 0 : n / size;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& r = *static_cast<Reader*>(source);
  const auto size = static_cast<ogg_int64_t>(r.bytes->size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(r.at);
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  r.at = static_cast<std::size_t>(to);
  return 0;
}

long TellBytes(void* source) {
  return static_cast<long>(static_cast<Reader*>(source)->at);
}

}  // namespace

std::string Fingerprint(const std::vector<std::int16_t>& pcm) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the samples' little-endian bytes
  for (const std::int16_t s : pcm) {
    const auto u = static_cast<std::uint16_t>(s);
    for (const std::uint8_t byte :
         {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)}) {
      hash ^= byte;
      hash *= 0x100000001b3ull;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::uint8_t> VorbisOgg(const std::vector<std::int16_t>& pcm, std::uint32_t serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kMusicRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, kRecipeTag, Fingerprint(pcm).c_str());
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));

  std::vector<std::uint8_t> out;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);  // the audio starts a page

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  for (std::size_t first = 0; first < pcm.size(); first += kFeedFrames) {
    const std::size_t n = std::min<std::size_t>(kFeedFrames, pcm.size() - first);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      buffer[0][i] = static_cast<float>(pcm[first + i]) / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the piece
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::optional<std::string> VorbisDiffers(const std::vector<std::uint8_t>& file,
                                         const std::vector<std::int16_t>& pcm) {
  Reader reader{&file};
  OggVorbis_File vorbis;
  const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
  if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0) {
    return "is no Ogg Vorbis file";
  }
  std::optional<std::string> problem;
  const vorbis_info* info = ov_info(&vorbis, -1);
  const char* tag = vorbis_comment_query(ov_comment(&vorbis, -1), kRecipeTag, 0);
  if (info == nullptr || info->channels != 1 || info->rate != kMusicRate) {
    problem = "is not mono at " + std::to_string(kMusicRate) + " Hz";
  } else if (tag == nullptr || Fingerprint(pcm) != tag) {
    problem = "was made from another recipe";
  }
  std::vector<std::int16_t> decoded;
  decoded.reserve(pcm.size());
  char buffer[8192];
  int section = 0;
  while (!problem) {
    const long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      problem = "is damaged";
      break;
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    decoded.insert(decoded.end(), samples, samples + got / 2);
  }
  ov_clear(&vorbis);
  if (problem) return problem;
  if (decoded.size() != pcm.size()) {
    return "holds " + std::to_string(decoded.size()) + " samples, not " +
           std::to_string(pcm.size());
  }
  for (std::size_t first = 0; first < pcm.size(); first += kWindow) {
    const std::size_t end = std::min(pcm.size(), first + kWindow);
    double signal = 0.0, stray = 0.0;
    for (std::size_t i = first; i < end; ++i) {
      const double want = pcm[i] / 32768.0, got = decoded[i] / 32768.0;
      signal += want * want;
      stray += (got - want) * (got - want);
    }
    if (stray > kEnergyStray * signal + kQuietFloor * static_cast<double>(end - first)) {
      return "strays from its recipe at " + std::to_string(first / kMusicRate) + " s";
    }
  }
  return std::nullopt;
}

}  // namespace quillmoor::tools::synth
