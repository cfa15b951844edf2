/*
 * Builds a sine tone and encodes it with libvorbis into Ogg pages that are gathered in one byte
 * array. Setup runs in a fixed order: info with quality-0 VBR, comment, analysis state, block,
 * then the Ogg stream. The three header packets are flushed onto their own pages first. Samples
 * then go in chunks of up to 4096 frames, each followed by draining encoded blocks into packets
 * and full pages. A zero-length write marks the end, a last flush emits the partial page, and the
 * states are cleared in reverse order.
 */
#pragma once
// Test sounds: a sine tone encoded as OGG Vorbis in memory, so tests need no sound files.
#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vorbis/vorbisenc.h>

namespace testsound {

// seconds of a sine at hz with the given amplitude (0 gives silence), mono or stereo, 44100 Hz.
inline QByteArray OggTone(double seconds, double hz = 440.0, double amplitude = 0.5, int channels = 1) {
  const long rate = 44100;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A failed encoder setup aborts the whole test program instead of returning partial bytes.
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.0f) != 0) std::abort();
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 12345);

  QByteArray out;
  ogg_page og;
  ogg_packet op;
  auto takePages = [&](bool flush) {
    // ogg_stream_flush emits a page even when it is not full, while ogg_stream_pageout returns
    // only full pages.
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.append(reinterpret_cast<const char*>(og.header), og.header_len);
      out.append(reinterpret_cast<const char*>(og.body), og.body_len);
    }
  };

  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  // Flushing here makes the audio data start on a fresh page after the headers, as Ogg Vorbis
  // streams require.
  takePages(true);

  const long total = static_cast<long>(seconds * rate);
  const long chunk = 4096;
  // Using <= gives one extra pass with n == 0 to signal the end. For example, 0.2 s gives total
  // 8820, so the chunks are 4096, 4096 and 628, then n = 0 writes 0 and sets done to 8821, which
  // ends the loop.
  for (long done = 0; done <= total;) {
    const long n = std::min(chunk, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        // The phase comes from the absolute frame index done + i, so consecutive chunks join
        // without a jump.
        const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * (done + i) / rate));
        for (int c = 0; c < channels; ++c) buffer[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
      done = total + 1;
    }
    // Blocks are drained after every write, including the final zero-length one, so the tail
    // packets are also encoded.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        takePages(false);
      }
    }
  }
  takePages(true);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace testsound
