// Writes the Ogg Vorbis files a manifest lists: one line per file, with its channels, rate, length and a recipe
// of tones, chords, clicks, whistles, horns or filtered noise. The output is the same on every run: fixed
// encoder quality, stream serial numbers and noise seeds derived from the file's path.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each manifest line goes through three steps: ParseLine checks it, Render computes the whole
// sound in memory as one float vector per channel, and Encode turns that into an Ogg Vorbis file.
// Recipe parameters stay text until Render asks for them by key, so a malformed number shows up
// during rendering. Errors are thrown as exceptions down to main, which prints the manifest line
// number and stops at the first one; files finished before it remain. Encode writes to a temporary
// name and renames it at the end, so a target is replaced only by a completely written file.
constexpr double kPi = 3.14159265358979323846;
constexpr float kQuality = 0.2f;

// One parsed manifest line. A parameter that the chosen recipe never asks for is silently ignored.
struct Line {
    int number = 0;
    std::string path;
    int channels = 0;
    int rate = 0;
    double seconds = 0.0;
    std::string recipe;
    std::map<std::string, std::string> parameters;
};

// FNV-1a over the bytes of the text, with the product wrapping at 32 bits. It supplies stream
// serial numbers and default noise seeds, so a change here alters the generated files.
uint32_t Hash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// A xorshift generator. A state of 0 would stay 0 forever, so seed 0 is replaced by 1; from any
// other state the steps never reach 0.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Dividing by 2^31 maps the state to the range 0 to 2 before the shift down; a state of
        // 2147483648 gives exactly 0.
        return m_state / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state;
};

// Keeps a reference to the line, which must outlive it.
class Recipe {
public:
    explicit Recipe(const Line& line) : m_line(line) {}

    // The fallback serves only an absent key. Text that does not start with a number makes stod
    // throw, and the length check catches trailing characters: "4x" uses 1 of 2.
    double Number(const std::string& key, double fallback) const {
        auto it = m_line.parameters.find(key);
        if (it == m_line.parameters.end())
            return fallback;
        size_t used = 0;
        const double value = std::stod(it->second, &used);
        if (used != it->second.size())
            throw std::runtime_error("'" + key + "' is not a number");
        return value;
    }

    // Chords separated by "/", notes by "+".
    std::vector<std::vector<double>> Chords(const std::string& key) const {
        // "220+277/330" becomes {220, 277} and {330}.
        auto it = m_line.parameters.find(key);
        if (it == m_line.parameters.end())
            throw std::runtime_error("'" + key + "' is missing");
        std::vector<std::vector<double>> chords(1);
        std::string number;
        // Ends the note being read. As it refuses an empty one, and also runs after the last
        // character, every chord returned has at least one note, and Render can divide by the
        // chord's size.
        auto flush = [&]() {
            if (number.empty())
                throw std::runtime_error("'" + key + "' has an empty note");
            chords.back().push_back(std::stod(number));
            number.clear();
        };
        for (char c : it->second) {
            if (c == '+') {
                flush();
            } else if (c == '/') {
                flush();
                chords.emplace_back();
            } else {
                number += c;
            }
        }
        flush();
        return chords;
    }

private:
    const Line& m_line;
};

// Attack, then an exponential decay (or a held level), with a short fade at the end so the file does not click.
double Envelope(double t, double length, double attack, double decay, bool fadeOut) {
    // The test for a positive attack also avoids a division by zero.
    double level = attack > 0.0 && t < attack ? t / attack : 1.0;
    // The decay counts from the end of the attack: with attack 0.005 and decay 0.1, the level at t
    // = 0.105 is exp(-1), about 0.37. A decay of 0 holds the level.
    if (decay > 0.0)
        level *= std::exp(-(t - std::min(t, attack)) / decay);
    const double fade = 0.01;
    // The last 10 ms fall linearly, so 5 ms before the end the level is halved. The lower bound of
    // 0 covers a t beyond the length.
    if (fadeOut && length - t < fade)
        level *= std::max(0.0, (length - t) / fade);
    return level;
}

// Indexed by channel first, then by frame.
typedef std::vector<std::vector<float>> Channels;

Channels Render(const Line& line) {
    const Recipe recipe(line);
    // ParseLine's limits keep this within int: 600 seconds at 192000 is 115200000 frames.
    const int frames = static_cast<int>(std::lround(line.seconds * line.rate));
    Channels out(line.channels, std::vector<float>(frames, 0.0f));
    const double rate = line.rate;
    const double gain = recipe.Number("gain", 0.5);
    const double attack = recipe.Number("attack", 0.005);
    const double decay = recipe.Number("decay", 0.0);
    const double length = line.seconds;
    // The hash passes through Number as a double, which holds every 32-bit value exactly, so the
    // default seed survives unchanged.
    Noise noise(static_cast<uint32_t>(recipe.Number("seed", Hash(line.path))));
    // Every recipe below stores its samples through this, which is where the gain is applied.
    auto put = [&](int frame, int channel, double value) { out[channel][frame] = static_cast<float>(value * gain); };

    // The channels exist but hold no frames, whatever length the line gives; Encode then writes a
    // stream without audio.
    if (line.recipe == "empty")
        return Channels(line.channels);
    if (line.recipe == "tone" || line.recipe == "whistle" || line.recipe == "horn") {
        const double from = recipe.Number("freq", 440.0);
        const double to = recipe.Number("to", from);
        const double vibrato = recipe.Number("vibrato", line.recipe == "whistle" ? 28.0 : 0.0);
        const double depth = recipe.Number("depth", line.recipe == "whistle" ? from * 0.06 : 0.0);
        const double breath = recipe.Number("breath", line.recipe == "whistle" ? 0.08 : 0.0);
        const int harmonics = line.recipe == "horn" ? 9 : 1;
        double phase = 0.0;
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            // The frequency moves in a straight line: from 400 to 800, it is 600 halfway through.
            // Without "to", it stays constant.
            const double glide = from + (to - from) * (t / length);
            const double frequency = glide + depth * std::sin(2.0 * kPi * vibrato * t);
            // The phase is summed up sample by sample, so a changing frequency bends the wave
            // without a jump. Computing it as frequency times t would give wrong pitches during
            // glides and vibrato.
            phase += 2.0 * kPi * frequency / rate;
            double value = 0.0;
            // The horn adds nine partials, each at 1/k of the fundamental's strength; their sum
            // can exceed 1, hence the scaling after it.
            for (int k = 1; k <= harmonics; ++k)
                value += std::sin(k * phase) / k;
            if (harmonics > 1)
                value *= 0.55;
            value += breath * noise.Next();
            const double level = Envelope(t, length, attack, decay, true);
            for (int c = 0; c < line.channels; ++c)
                put(i, c, value * level);
        }
        return out;
    }
    if (line.recipe == "chord") {
        const auto chords = recipe.Chords("notes");
        // By default the chords share the length evenly; with a shorter step the list repeats.
        // Three chords in 6 seconds get 2 seconds each, so t = 4.5 falls in the third at local
        // time 0.5.
        const double step = recipe.Number("step", length / chords.size());
        const double arpeggio = recipe.Number("arp", 0.0);
        const double beat = recipe.Number("beat", 0.0);
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            const size_t index = static_cast<size_t>(t / step) % chords.size();
            const std::vector<double>& chord = chords[index];
            const double local = std::fmod(t, step);
            double value = 0.0;
            // The sines run on the file's time, not the chord's, so a note held across a chord
            // change continues smoothly. Dividing by the chord's size keeps the level from growing
            // with the number of notes.
            for (size_t n = 0; n < chord.size(); ++n)
                value += std::sin(2.0 * kPi * chord[n] * t) / chord.size();
            value *= Envelope(local, step, attack, decay, false);
            // Plays one chord note at a time, an octave up, each dying away. With arp 0.25 and
            // local 0.6, it is the note at index 2, 0.1 seconds into it.
            if (arpeggio > 0.0) {
                const double noteTime = std::fmod(local, arpeggio);
                const size_t note = static_cast<size_t>(local / arpeggio) % chord.size();
                value += 0.5 * std::sin(2.0 * kPi * chord[note] * 2.0 * t) * std::exp(-noteTime / (arpeggio * 0.4));
            }
            if (beat > 0.0) {
                const double beatTime = std::fmod(t, beat);
                // The sine uses the time since the beat, so each thump starts at zero and sounds
                // the same.
                value += 0.6 * std::sin(2.0 * kPi * 55.0 * beatTime) * std::exp(-beatTime / 0.06);
            }
            // This second envelope spans the whole file: half a second of fade-in and the short
            // fade at the end. The one above restarts with each chord.
            value *= Envelope(t, length, 0.5, 0.0, true);
            for (int c = 0; c < line.channels; ++c) {
                // A slight spread between the channels of a stereo track.
                const double pan = line.channels == 2 ? (c == 0 ? 0.9 : 1.1) : 1.0;
                put(i, c, value * 0.6 * pan);
            }
        }
        return out;
    }
    if (line.recipe == "clicks") {
        // This "rate" counts clicks per second and is not the sample rate: 4 gives a click every
        // 0.25 seconds.
        const double every = 1.0 / recipe.Number("rate", 4.0);
        const double frequency = recipe.Number("freq", 1200.0);
        const double ring = recipe.Number("ring", 0.015);
        for (int i = 0; i < frames; ++i) {
            const double t = i / rate;
            const double local = std::fmod(t, every);
            double value = std::sin(2.0 * kPi * frequency * local) * std::exp(-local / ring);
            value += 0.3 * noise.Next() * std::exp(-local / (ring * 0.3));
            // Here the decay runs over the whole file, while "ring" shapes the single click;
            // "attack" has no effect in this recipe.
            value *= Envelope(t, length, 0.0, decay, true);
            for (int c = 0; c < line.channels; ++c)
                put(i, c, value);
        }
        return out;
    }
    if (line.recipe == "noise") {
        const double low = recipe.Number("low", 200.0);
        const double high = recipe.Number("high", 4000.0);
        const double swell = recipe.Number("swell", 0.0);
        const bool loop = recipe.Number("loop", 0.0) != 0.0;
        // A loop needs extra material after its end, up to half a second but no more than a
        // quarter of the length, so the crossfade below stays inside the kept frames.
        const double fade = loop ? std::min(0.5, length / 4.0) : 0.0;
        const int extra = static_cast<int>(fade * rate);
        // Two one-pole filters make a band: a low-pass at "high" minus a low-pass at "low".
        const double aHigh = 1.0 - std::exp(-2.0 * kPi * high / rate);
        // The coefficient is the share of the remaining distance covered per sample: about 0.028
        // for 200 Hz at a rate of 44100.
        const double aLow = 1.0 - std::exp(-2.0 * kPi * low / rate);
        Channels raw(line.channels, std::vector<float>(frames + extra, 0.0f));
        // The filters start anew for each channel, but the generator runs on, so the two channels
        // of a stereo file get different noise.
        for (int c = 0; c < line.channels; ++c) {
            double lpHigh = 0.0, lpLow = 0.0;
            for (int i = 0; i < frames + extra; ++i) {
                const double x = noise.Next();
                lpHigh += aHigh * (x - lpHigh);
                lpLow += aLow * (x - lpLow);
                const double t = i / rate;
                // The swell moves the level between 0.5 and 1, with the second channel one radian
                // ahead.
                double level = swell > 0.0 ? 0.75 + 0.25 * std::sin(2.0 * kPi * swell * t + c) : 1.0;
                // A loop gets no envelope, since its fades would be heard on every pass.
                if (!loop)
                    level *= Envelope(t, length, attack, decay, true);
                raw[c][i] = static_cast<float>((lpHigh - lpLow) * 3.0 * level);
            }
            // The tail is faded over the head, so that the end runs on into the start without a seam.
            for (int i = 0; i < extra; ++i) {
                // At i = 0 the weight is 0, so the first sample is raw[c][frames], the direct
                // successor of the last one kept. When not looping, extra is 0 and this division
                // is never reached.
                const double w = static_cast<double>(i) / extra;
                raw[c][i] = static_cast<float>(raw[c][i] * w + raw[c][frames + i] * (1.0 - w));
            }
            for (int i = 0; i < frames; ++i)
                put(i, c, raw[c][i]);
        }
        return out;
    }
    throw std::runtime_error("unknown recipe '" + line.recipe + "'");
}

// Without flush, libogg hands out a page only once enough data has gathered; with it, whatever
// remains is forced out.
void WritePages(ogg_stream_state& stream, std::ofstream& file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

void Encode(const Line& line, const Channels& samples, const fs::path& target) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, line.channels, line.rate, kQuality) != 0)
        throw std::runtime_error("the encoder refuses these channels and rate");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "tl_soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial number from becoming negative as an int.
    ogg_stream_init(&stream, static_cast<int>(Hash(line.path) & 0x7fffffff));

    fs::path temporary = target;
    temporary += ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write " + temporary.string());

    // Vorbis requires these three headers first and in this order. Flushing after them makes the
    // audio start on a new page.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    WritePages(stream, file, true);

    const int frames = samples.empty() ? 0 : static_cast<int>(samples[0].size());
    const int chunk = 1024;
    // Runs one pass beyond the samples: 2500 frames give chunks of 1024, 1024 and 452, then a
    // negative count. That last pass tells the encoder the stream has ended and must still go
    // through the loop below, which collects the final packets.
    for (int start = 0;; start += chunk) {
        const int count = std::min(chunk, frames - start);
        if (count <= 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int c = 0; c < line.channels; ++c)
                for (int i = 0; i < count; ++i)
                    buffer[c][i] = samples[c][start + i];
            vorbis_analysis_wrote(&dsp, count);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(stream, file, false);
            }
        }
        if (count <= 0)
            break;
    }
    WritePages(stream, file, true);
    // The info is cleared last because the encoder state refers to it, and the block goes before
    // the state it was made from.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closed before the test so that a failure to write the last buffered bytes still prevents the
    // rename.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + temporary.string());
    fs::rename(temporary, target);
}

Line ParseLine(const std::string& text, int number) {
    std::istringstream in(text);
    Line line;
    line.number = number;
    if (!(in >> line.path >> line.channels >> line.rate >> line.seconds >> line.recipe))
        throw std::runtime_error("expected: path channels rate seconds recipe [key=value ...]");
    if (line.channels < 1 || line.channels > 2)
        throw std::runtime_error("channels must be 1 or 2");
    if (line.rate < 8000 || line.rate > 192000)
        throw std::runtime_error("rate must be between 8000 and 192000");
    // Written as a negation so that a NaN would be refused too.
    if (!(line.seconds >= 0.0) || line.seconds > 600.0)
        throw std::runtime_error("seconds must be between 0 and 600");
    if (line.path.find("..") != std::string::npos || line.path.front() == '/')
        throw std::runtime_error("the path must stay below the output folder");
    std::string word;
    while (in >> word) {
        // Split at the first "=", so a value may contain more of them. An empty value is accepted
        // here and fails only when read as a number or notes; a repeated key keeps its last value.
        const size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::runtime_error("parameter '" + word + "' is not key=value");
        line.parameters[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tl_soundgen MANIFEST OUTPUT-FOLDER\n";
        return 2;
    }
    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const fs::path output = argv[2];
    std::string text;
    int number = 0;
    while (std::getline(manifest, text)) {
        ++number;
        // Treating "\r" as blank lets lines with Windows endings count as empty.
        const size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#')
            continue;
        try {
            const Line line = ParseLine(text, number);
            const fs::path target = output / line.path;
            fs::create_directories(target.parent_path());
            Encode(line, Render(line), target);
        } catch (const std::exception& error) {
            std::cerr << argv[1] << ":" << number << ": " << error.what() << "\n";
            return 1;
        }
    }
    return 0;
}
