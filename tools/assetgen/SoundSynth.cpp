/*
 * Synthesises the three sounds sample by sample at kSampleRateHz, each from its own fixed-seed
 * Random, so repeated runs give identical samples. Small helpers convert between seconds and
 * sample indices, build fades, filter noise and shape decaying impacts that start at a given time.
 * Each synthesiser sums its layers in double precision, then normalise scales the whole buffer to
 * a fixed peak, so the layer gains set only the balance between layers, not the final loudness.
 */
#include "SoundSynth.h"

#include "Random.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds instead of truncating, so 0.1 s becomes exactly 4410 samples, not 4409 from float error.
size_t sampleCount(float seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRateHz)); }

double timeOf(size_t sample) { return static_cast<double>(sample) / kSampleRateHz; }

double smoothStep(double edge0, double edge1, double x) {
    // Outside the edges the result is clamped to 0 or 1; halfway between them it is 0.5. edge0 and
    // edge1 must differ.
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// One-pole low-pass filter.
class LowPass {
public:
    // alpha = 1 - exp(-2π·fc/fs); for 400 Hz at 44100 Hz that is about 0.055, so each output moves
    // about 5.5% of the way towards the input.
    explicit LowPass(double cutoffHz) : alpha(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRateHz)) {}
    // State starts at zero, so output rises from silence; each filter instance must be fed its
    // samples in order, one call per sample.
    double operator()(double input) { return state += alpha * (input - state); }

private:
    double alpha;
    double state = 0.0;
};

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // An all-zero buffer is left as it is, avoiding a division by zero.
    if (loudest > 0.0f) {
        for (float& s : samples) {
            // Example: loudest 2.0 and peak 0.6 multiply every sample by 0.3.
            s *= peak / loudest;
        }
    }
}

// A metallic impact starting at `start` seconds.
double clunk(double t, double start, double strength, double noise) {
    if (t < start) {
        return 0.0;
    }
    double dt = t - start;
    // A 65 Hz body decaying with a 50 ms time constant, a 15 ms noise burst and ringing partials
    // at 430 and 1130 Hz.
    return strength *
           (0.8 * std::sin(kTwoPi * 65.0 * dt) * std::exp(-dt / 0.05) + 0.5 * noise * std::exp(-dt / 0.015) +
            0.25 * std::sin(kTwoPi * 430.0 * dt) * std::exp(-dt / 0.12) +
            0.12 * std::sin(kTwoPi * 1130.0 * dt) * std::exp(-dt / 0.08));
}

double click(double t, double start, double strength, double pingHz, double noise) {
    if (t < start) {
        return 0.0;
    }
    double dt = t - start;
    // Mostly a 1.5 ms noise tick plus a short ping at pingHz and a 1700 Hz overtone, all gone
    // within a few tens of milliseconds.
    return strength * (0.8 * noise * std::exp(-dt / 0.0015) +
                       0.6 * std::sin(kTwoPi * pingHz * dt) * std::exp(-dt / 0.006) +
                       0.3 * std::sin(kTwoPi * 1700.0 * dt) * std::exp(-dt / 0.01));
}

}  // namespace

std::vector<float> synthesizeAmbientLoop(float seconds) {
    // Frequencies are whole multiples of 1/seconds, so each sinusoid ends where it began.
    const size_t count = sampleCount(seconds);
    // For 16 s this is 0.0625 Hz, so the swell at 4·loopHz completes exactly four cycles; the
    // fixed 55, 82, 110, 165 and 220 Hz tones also fit a whole number of cycles into 16 s.
    const double loopHz = 1.0 / seconds;
    // Hiss: filtered noise, its overhang cross-faded into its start so the loop has no seam.
    const size_t fade = sampleCount(2.0f);
    // Two seconds of extra hiss past the loop's end; that overhang is blended into the start
    // below.
    std::vector<double> hiss(count + fade);
    Random random(0xA1B2u);
    LowPass hissLow(400.0), hissLower(400.0), hissHigh(60.0);
    for (double& h : hiss) {
        double white = random.uniform(-1.0f, 1.0f);
        // Two 400 Hz low-passes in series minus a 60 Hz low-pass leave roughly the band between 60
        // and 400 Hz.
        double low = hissLower(hissLow(white));
        h = low - hissHigh(low);
    }
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        double t = timeOf(i);
        double swell =
            1.0 + 0.15 * std::sin(kTwoPi * 4.0 * loopHz * t) + 0.08 * std::sin(kTwoPi * loopHz * t);
        double hum = 0.30 * std::sin(kTwoPi * 55.0 * t) + 0.14 * std::sin(kTwoPi * 110.0 * t + 0.7) +
                     0.06 * std::sin(kTwoPi * 165.0 * t + 1.3) + 0.03 * std::sin(kTwoPi * 220.0 * t + 0.4) +
                     0.05 * std::sin(kTwoPi * (55.0 + 4.0 * loopHz) * t);
        double pulse = 0.5 + 0.5 * std::sin(kTwoPi * 24.0 * loopHz * t);
        double throb = 0.08 * std::sin(kTwoPi * 82.0 * t) * pulse * pulse;
        double air = hiss[i];
        if (i < fade) {
            double w = static_cast<double>(i) / fade;
            // Equal-power cross-fade: at i = 0 the sample is pure overhang, which continues
            // straight on from the loop's last sample, and by i = fade it is pure hiss[i].
            air = hiss[i] * std::sqrt(w) + hiss[count + i] * std::sqrt(1.0 - w);
        }
        samples[i] = static_cast<float>(hum * swell + throb + 5.0 * air);
    }
    normalise(samples, 0.6f);
    return samples;
}

std::vector<float> synthesizeDoorSlide(float seconds) {
    const size_t count = sampleCount(seconds);
    std::vector<float> samples(count);
    Random random(0xD00Bu);
    LowPass motorTone(800.0), rumbleLow(300.0), rumbleHigh(60.0), impactNoise(2000.0);
    // The motor runs from 0.1 s to 1.3 s; the heavier second clunk lands at 1.33 s, just after it
    // stops.
    const double motorStart = 0.1, motorEnd = 1.3;
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = timeOf(i);
        double white = random.uniform(-1.0f, 1.0f);
        double envelope =
            smoothStep(motorStart, motorStart + 0.15, t) * (1.0 - smoothStep(motorEnd - 0.2, motorEnd, t));
        // Motor pitch glides from 95 Hz to 135 Hz across its run and holds outside it.
        double motorHz = 95.0 + 40.0 * std::clamp((t - motorStart) / (motorEnd - motorStart), 0.0, 1.0);
        // Phase is accumulated rather than computed from t, so the changing frequency causes no
        // jumps in the waveform.
        phase += motorHz / kSampleRateHz;
        double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        double motor = 0.25 * motorTone(saw) * envelope;
        double low = rumbleLow(white);
        double rattle = 0.7 + 0.3 * std::sin(kTwoPi * 18.0 * t);
        double rumble = 0.4 * (low - rumbleHigh(low)) * envelope * rattle;
        // One noise value per sample is low-passed at 2 kHz and shared by both clunks.
        double impact = impactNoise(white);
        samples[i] =
            static_cast<float>(motor + rumble + clunk(t, 0.02, 0.7, impact) + clunk(t, 1.33, 1.0, impact));
    }
    normalise(samples, 0.8f);
    return samples;
}

std::vector<float> synthesizeFlashlightClick(float seconds) {
    const size_t count = sampleCount(seconds);
    std::vector<float> samples(count);
    Random random(0xC11Cu);
    for (size_t i = 0; i < count; ++i) {
        double t = timeOf(i);
        double white = random.uniform(-1.0f, 1.0f);
        // Fades over the last 5 ms so the file ends at zero; for 0.1 s the fade runs from 0.095 s.
        double fadeOut = 1.0 - smoothStep(seconds - 0.005, seconds, t);
        samples[i] = static_cast<float>(
            (click(t, 0.004, 1.0, 2900.0, white) + click(t, 0.055, 0.6, 3300.0, white)) * fadeOut);
    }
    normalise(samples, 0.7f);
    return samples;
}

}  // namespace assetgen
