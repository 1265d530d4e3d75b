// Blending premultiplied pixel spans, four at a time with SSE2 where it exists.
#include "engine/render/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 for x in 0..65025, rounded.
inline uint32_t Div255(uint32_t x) {
    // Stands in for a division: for x = 1000, 1128 >> 8 is 4 and (1128 + 4) >> 8 is 4, the
    // rounding of 3.92.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline uint32_t TintOne(uint32_t p, const PixelTint& t) {
    // Dividing by 256 with a shift is why 256, not 255, is the neutral tint: 255 * 256 >> 8 is
    // 255, while 255 * 255 >> 8 is 254.
    uint32_t a = ((p >> 24) * t.a) >> 8;
    uint32_t r = (((p >> 16) & 0xff) * t.r) >> 8;
    uint32_t g = (((p >> 8) & 0xff) * t.g) >> 8;
    uint32_t b = ((p & 0xff) * t.b) >> 8;
    // A tinted colour must not exceed its alpha, or the premultiplied pixel breaks.
    return (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
}

inline uint32_t OverOne(uint32_t d, uint32_t s) {
    // Half red 0x80800000 over opaque blue 0xff0000ff: inv is 127, so alpha is 128 + 127 = 255,
    // red 128 and blue 127, giving 0xff80007f.
    const uint32_t inv = 255 - (s >> 24);
    if (inv == 255) return d;
    if (inv == 0) return s;
    uint32_t a = (s >> 24) + Div255((d >> 24) * inv);
    uint32_t r = ((s >> 16) & 0xff) + Div255(((d >> 16) & 0xff) * inv);
    uint32_t g = ((s >> 8) & 0xff) + Div255(((d >> 8) & 0xff) * inv);
    uint32_t b = (s & 0xff) + Div255((d & 0xff) * inv);
    // The caps stop a source colour larger than its alpha from spilling into the neighbouring
    // channel.
    return (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
           std::min(b, 255u);
}

// Source alpha plays no part here, so the source colour must already be scaled by it. 200 + 100
// stops at 255.
inline uint32_t AddOne(uint32_t d, uint32_t s) {
    uint32_t r = std::min(255u, ((d >> 16) & 0xff) + ((s >> 16) & 0xff));
    uint32_t g = std::min(255u, ((d >> 8) & 0xff) + ((s >> 8) & 0xff));
    uint32_t b = std::min(255u, (d & 0xff) + (s & 0xff));
    return (d & 0xff000000u) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Four pixels: src (already tinted) over dst.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    // Bytes are widened to sixteen bits so that products fit; each half holds two pixels.
    __m128i sl = _mm_unpacklo_epi8(s, zero);
    __m128i sh = _mm_unpackhi_epi8(s, zero);
    // The alpha of each pixel in all four of its lanes (bytes are B, G, R, A).
    __m128i al =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i ah =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i il = _mm_sub_epi16(c255, al);
    __m128i ih = _mm_sub_epi16(c255, ah);
    __m128i dl = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), il);
    __m128i dh = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ih);
    // The same rounding as Div255. The largest value is 65025 + 128 + 254 = 65407, which fits
    // sixteen bits only as unsigned, hence the logical shifts.
    dl = _mm_add_epi16(dl, c128);
    dh = _mm_add_epi16(dh, c128);
    dl = _mm_srli_epi16(_mm_add_epi16(dl, _mm_srli_epi16(dl, 8)), 8);
    dh = _mm_srli_epi16(_mm_add_epi16(dh, _mm_srli_epi16(dh, 8)), 8);
    // Packing saturates at 255, as the caps in OverOne do.
    return _mm_packus_epi16(_mm_add_epi16(sl, dl), _mm_add_epi16(sh, dh));
}

// The tint as sixteen-bit lanes for two pixels, in the pixel's byte order: B, G, R, A.
inline __m128i TintLanes(const PixelTint& t) {
    // _mm_set_epi16 takes the highest lane first, so alpha leads although it is the last byte in
    // memory.
    return _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                         static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                         static_cast<short>(t.g), static_cast<short>(t.b));
}

inline __m128i Tint4(__m128i s, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    // The largest product, 255 * 256 = 65280, still fits an unsigned lane, and the result matches
    // TintOne.
    __m128i sl = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16), 8);
    __m128i sh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16), 8);
    __m128i out = _mm_packus_epi16(sl, sh);
    // Keep each colour channel at or below its alpha.
    __m128i alpha = _mm_and_si128(out, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    // Copies alpha into the three colour bytes: 0x80000000 spreads to 0x00808080, ready for a
    // bytewise minimum.
    __m128i spread = _mm_or_si128(_mm_srli_epi32(alpha, 8),
                                  _mm_or_si128(_mm_srli_epi32(alpha, 16), _mm_srli_epi32(alpha, 24)));
    __m128i colour = _mm_min_epu8(_mm_and_si128(out, _mm_set1_epi32(0x00ffffff)), spread);
    return _mm_or_si128(alpha, colour);
}
#endif

}  // namespace

uint32_t PixelBlend::Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Red 200 at alpha 128 becomes 100. Full colour comes out equal to alpha, so no channel
    // exceeds it, and alpha 0 gives a pixel of 0.
    return (static_cast<uint32_t>(a) << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
}

void PixelBlend::Over(uint32_t* dst, const uint32_t* src, int n, const PixelTint& tint) {
    const bool plain = tint.IsIdentity();
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 = TintLanes(tint);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Takes whole groups of four and leaves the rest to the scalar loop: with n = 10 it stops at i
    // = 8 and two pixels remain. Without SSE2 the scalar loop does the whole row.
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!plain) s = Tint4(s, tint16);
        // Alpha is tested after tinting, so an opaque source under a fading tint is blended, not
        // copied.
        __m128i alpha = _mm_and_si128(s, alphaMask);
        // Fully clear groups leave the target alone; fully opaque ones replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(d, s));
    }
#endif
    for (; i < n; ++i)
        dst[i] = OverOne(dst[i], plain ? src[i] : TintOne(src[i], tint));
}

void PixelBlend::Add(uint32_t* dst, const uint32_t* src, int n, const PixelTint& tint) {
    const bool plain = tint.IsIdentity();
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 = TintLanes(tint);
    // Clearing the source alpha makes the saturating add put 0 on the target's alpha, which keeps
    // it, as AddOne does.
    const __m128i colourMask = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!plain) s = Tint4(s, tint16);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i sum = _mm_adds_epu8(d, _mm_and_si128(s, colourMask));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sum);
    }
#endif
    for (; i < n; ++i)
        dst[i] = AddOne(dst[i], plain ? src[i] : TintOne(src[i], tint));
}

void PixelBlend::FillOver(uint32_t* dst, uint32_t color, int n) {
    // An opaque colour needs no blending. n must not be negative, since std::fill needs an ordered
    // range.
    if ((color >> 24) == 255) {
        std::fill(dst, dst + n, color);
        return;
    }
    if ((color >> 24) == 0) return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(d, s));
    }
#endif
    for (; i < n; ++i)
        dst[i] = OverOne(dst[i], color);
}

// Unlike FillOver there is no early exit on alpha 0: only the colour channels count, and they are
// still added.
void PixelBlend::FillAdd(uint32_t* dst, uint32_t color, int n) {
    for (int i = 0; i < n; ++i)
        dst[i] = AddOne(dst[i], color);
}

}  // namespace engine
