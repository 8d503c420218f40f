#pragma once
// Test signals with known band levels, and recordings written with
// libsndfile in the formats the analyser reads.
#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace measuretest {

inline std::vector<float> Sine(double hz, double amplitude, double seconds, double rate)
{
    std::vector<float> x(std::size_t(std::llround(seconds * rate)));
    for (std::size_t n = 0; n < x.size(); ++n) x[n] = float(amplitude * std::sin(2 * std::numbers::pi * hz * n / rate));
    return x;
}

// In-place radix-2 FFT (inverse when `inverse`), unscaled.
inline void Fft(std::vector<std::complex<double>>& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = 2 * std::numbers::pi / double(len) * (inverse ? 1 : -1);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t j = 0; j < len / 2; ++j) {
                const auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Periodic noise: one sine at every multiple of rate/period (period 2^16
// samples) with random phase; power density flat (white) or falling 3 dB an
// octave (pink). Each component's power (mean square) is known, so the
// level of any filter's output is the sum of the components' powers times
// the filter's power response: no statistical scatter.
struct Multisine {
    double rate = 48000;
    std::size_t period = 1 << 16;
    std::vector<double> power;  // power[k]: mean square of the component at k * rate / period
    std::vector<float> samples;
    double Hz(std::size_t k) const { return double(k) * rate / double(period); }
};

inline Multisine MakeNoise(bool pink, double rms, double seconds, double rate, unsigned seed = 7)
{
    Multisine m;
    m.rate = rate;
    const std::size_t N = m.period;
    m.power.assign(N / 2, 0.0);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    std::vector<std::complex<double>> spectrum(N);
    double total = 0;
    for (std::size_t k = 1; k < N / 2; ++k) {
        const double f = m.Hz(k);
        if (f < 10.0) continue;  // nothing below 10 Hz
        const double amp = pink ? 1.0 / std::sqrt(f) : 1.0;
        const double ph = phase(gen);
        spectrum[k] = std::polar(amp / 2, ph);
        spectrum[N - k] = std::conj(spectrum[k]);
        m.power[k] = amp * amp / 2;
        total += m.power[k];
    }
    Fft(spectrum, true);
    const double scale = rms / std::sqrt(total);
    for (double& p : m.power) p *= scale * scale;
    std::vector<float> one(N);
    for (std::size_t n = 0; n < N; ++n) one[n] = float(spectrum[n].real() * scale);
    m.samples.resize(std::size_t(std::llround(seconds * rate)));
    for (std::size_t n = 0; n < m.samples.size(); ++n) m.samples[n] = one[n % N];
    return m;
}

// Writes samples (one channel, or `channels` with the signal in `channel`
// from 1 and silence elsewhere) as a file of `format`
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16 ...). False when libsndfile refuses.
// A door slammed near the microphone: a burst of broadband noise (rms
// `rms` at its start) dying away with time constant `tau` seconds, `seconds` long.
inline std::vector<float> DoorSlam(double rms, double tau, double seconds, double rate, unsigned seed = 17)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> n(0.0, rms);
    std::vector<float> x(std::size_t(std::llround(seconds * rate)));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = float(n(gen) * std::exp(-double(i) / rate / tau));
    return x;
}

inline bool WriteRecording(const QString& path, const std::vector<float>& x, double rate, int format,
                           int channels = 1, int channel = 1)
{
    SF_INFO info{};
    info.samplerate = int(rate);
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    // Values beyond full scale are clipped as a recorder would clip them.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames(x.size() * channels, 0.0f);
    for (std::size_t i = 0; i < x.size(); ++i) frames[i * channels + (channel - 1)] = x[i];
    const sf_count_t wrote = sf_writef_float(f, frames.data(), sf_count_t(x.size()));
    sf_close(f);
    return wrote == sf_count_t(x.size());
}

}  // namespace measuretest
