// sfxgen OUTDIR [--only NAME]...   synthesize every clip into OUTDIR/<name>.wav
// sfxgen --report DIR              name, duration, peak and RMS of every WAV in DIR
// sfxgen --verify DIR              re-synthesize and compare with DIR byte for byte
// sfxgen --list                    the clip names with a line on each
//
// Output depends only on this program: fixed seeds, no clock, no input files.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Catalogue.hpp"
#include "Dsp.hpp"
#include "Levels.hpp"
#include "Wav.hpp"

namespace fs = std::filesystem;
using namespace sfx;

namespace {

// Returns the exit code so callers can write "return usage(...)". Code 2 means a bad command line;
// 1 means the work itself failed.
int usage(const std::string& why) {
  std::cerr << "sfxgen: " << why << "\n"
            << "usage: sfxgen OUTDIR [--only NAME]... | --report DIR | --verify DIR | --list\n";
  return 2;
}

// The outcome for one clip: a non-empty error means rendering threw and bytes was left empty.
struct Rendered {
  std::vector<std::uint8_t> bytes;
  std::string error;
};

// Clips are independent, so they render side by side; the result does not
// depend on which thread made which clip.
std::vector<Rendered> renderAll(const std::vector<const ClipSpec*>& specs) {
  // Sized before the threads start and never resized, so each worker can write its own slot
  // without a lock. Slot i belongs to specs[i], which is how the callers pair them up.
  std::vector<Rendered> out(specs.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands each index to one worker. A thread stops when it draws an index
    // past the end, so with 3 specs and 16 threads at least 13 threads render nothing.
    for (std::size_t i; (i = next++) < specs.size();) {
      // An exception leaving a thread function would terminate the whole program, so it is kept as
      // text for the caller to print.
      try {
        out[i].bytes = encodeWav(produce(*specs[i]), kRate);
      } catch (const std::exception& e) {
        out[i].error = e.what();
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one worker.
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  // The workers refer to out and next on this stack frame, so all must finish before the return.
  for (auto& t : threads) t.join();
  return out;
}

// The result follows catalogue order, whatever the order of the names, and a name given twice
// selects its clip once. The pointers refer to the catalogue's own elements and need those to stay
// in place. With several unknown names, error holds the last.
std::vector<const ClipSpec*> select(const std::vector<std::string>& only, std::string& error) {
  std::vector<const ClipSpec*> specs;
  for (const ClipSpec& s : catalogue()) {
    if (only.empty() || std::find(only.begin(), only.end(), s.name) != only.end()) specs.push_back(&s);
  }
  for (const std::string& name : only) {
    bool known = std::any_of(specs.begin(), specs.end(), [&](const ClipSpec* s) { return s->name == name; });
    if (!known) error = "no clip named '" + name + "'";
  }
  return specs;
}

// Names are checked before the folder is created, so a mistyped one leaves the disk untouched. One
// clip's failure doesn't stop the others from being written, but the exit code becomes 1.
int generate(const fs::path& dir, const std::vector<std::string>& only) {
  std::string error;
  auto specs = select(only, error);
  if (!error.empty()) return usage(error);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::cerr << "sfxgen: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  auto rendered = renderAll(specs);
  int failures = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    std::string writeError;
    if (!rendered[i].error.empty()) {
      std::cerr << "sfxgen: " << specs[i]->name << ": " << rendered[i].error << "\n";
      ++failures;
    } else if (!writeFile(dir / (specs[i]->name + ".wav"), rendered[i].bytes, writeError)) {
      std::cerr << "sfxgen: " << writeError << "\n";
      ++failures;
    }
  }
  if (failures) return 1;
  // Reached only with no failures; a run limited by --only leaves the stamp as it was.
  if (only.empty()) {
    // The build's record that the whole set is current.
    std::ofstream stamp(dir / "sfxgen.stamp", std::ios::trunc);
    for (const ClipSpec* s : specs) stamp << s->name << "\n";
  }
  std::cout << "sfxgen: wrote " << specs.size() << " clips to " << dir.string() << "\n";
  return 0;
}

int verify(const fs::path& dir) {
  std::string error;
  // An empty name list selects the whole catalogue and cannot set error.
  auto specs = select({}, error);
  auto rendered = renderAll(specs);
  int mismatches = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    fs::path path = dir / (specs[i]->name + ".wav");
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!rendered[i].error.empty()) {
      std::cerr << specs[i]->name << ": " << rendered[i].error << "\n";
      ++mismatches;
    } else if (!f && onDisk.empty()) {
      // Reading through the buffer iterators leaves the stream's state alone, so a failed stream
      // here means the open failed. An existing but empty file goes on to the byte comparison
      // instead.
      std::cerr << specs[i]->name << ": missing " << path.string() << "\n";
      ++mismatches;
    } else if (onDisk != rendered[i].bytes) {
      std::cerr << specs[i]->name << ": differs from a fresh render\n";
      ++mismatches;
    }
  }
  if (mismatches) return 1;
  std::cout << "sfxgen: " << specs.size() << " clips match a fresh render\n";
  return 0;
}

int report(const fs::path& dir) {
  // A directory is listed in no particular order; the set sorts the rows by path.
  std::set<fs::path> files;
  std::error_code ec;
  // If the folder cannot be opened, ec is set and the loop body never runs, which is why ec is
  // tested afterwards.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".wav") files.insert(e.path());
  }
  if (ec) {
    std::cerr << "sfxgen: cannot read " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  int failures = 0;
  std::printf("%-24s %8s %4s %11s %11s %11s\n", "name", "seconds", "ch", "peak dBFS", "rms dBFS", "loud dBFS");
  for (const fs::path& p : files) {
    std::string error;
    auto wav = readWav(p, error);
    if (!wav) {
      std::printf("%-24s unreadable: %s\n", p.stem().string().c_str(), error.c_str());
      ++failures;
      continue;
    }
    Levels l = measure(wav->clip, wav->rate);
    // A different sample rate is flagged in the row but does not count as a failure.
    std::printf("%-24s %8.3f %4d %11.1f %11.1f %11.1f%s\n", p.stem().string().c_str(), l.seconds,
                wav->clip.channels, l.peakDb, l.rmsDb, l.loudDb, wav->rate != kRate ? "  (not 44100 Hz)" : "");
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no output folder");
  // The mode options are recognised only as the first argument; anywhere later they end up as
  // unknown options.
  if (args[0] == "--list") {
    for (const ClipSpec& s : catalogue()) std::cout << s.name << "  " << s.about << "\n";
    return 0;
  }
  if (args[0] == "--report" || args[0] == "--verify") {
    if (args.size() != 2) return usage(args[0] + " needs one folder");
    return args[0] == "--report" ? report(args[1]) : verify(args[1]);
  }
  fs::path out;
  std::vector<std::string> only;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--only") {
      if (i + 1 >= args.size()) return usage("--only needs a clip name");
      // Steps over the name as well, so it is not taken for an option or the folder.
      only.push_back(args[++i]);
    } else if (args[i].rfind("--", 0) == 0) {
      return usage("unknown option " + args[i]);
    } else if (out.empty()) {
      out = args[i];
    } else {
      return usage("more than one output folder");
    }
  }
  // Reached when the arguments held nothing but --only pairs.
  if (out.empty()) return usage("no output folder");
  return generate(out, only);
}
