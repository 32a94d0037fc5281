// The real program started with one data file spoilt in each way a file can be, as the first
// picture (start-up is refused) and as a later one (the body goes untextured).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "bmp_builder.h"
#include "x_harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

enum class Defect {
  kMissing, kEmpty, kFolder, kUnreadable, kShortHeader, kShortPixels, kPng, kHuge, kOverflow,
  kFifo,             // opening it would wait for a writer for ever
  kSparse2GiB,       // 2 GiB of nothing
  kSparseHugeValid,  // a valid header for 16384 x 43690 at 24 bits, and the 2 GB it declares
};

struct Case {
  const char* name;
  Defect defect;
};

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 1 x 1 PNG: a picture, but not a bitmap.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
    0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xc0, 0x00,
    0x00, 0x04, 0x01, 0x01, 0x80, 0xc5, 0x2a, 0x18, 0x5d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
    0x44, 0xae, 0x42, 0x60, 0x82};

void Spoil(const fs::path& file, Defect d) {
  std::vector<uint8_t> good;
  if (fs::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  fs::remove(file);
  switch (d) {
    case Defect::kMissing: break;
    case Defect::kEmpty: Write(file, {}); break;
    case Defect::kFolder: fs::create_directory(file); break;
    case Defect::kUnreadable:
      Write(file, good);
      chmod(file.c_str(), 0);
      break;
    case Defect::kShortHeader: Write(file, std::vector<uint8_t>(good.begin(), good.begin() + 30)); break;
    case Defect::kShortPixels: Write(file, std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)); break;
    case Defect::kPng: Write(file, kPng); break;
    case Defect::kHuge: Write(file, MakeBmp(20000, 20000, 24, 0, 0, 4096)); break;  // 1.2 GB declared
    case Defect::kOverflow: Write(file, MakeBmp(100000, 100000, 24, 0, 0, 4096)); break;
    case Defect::kFifo: mkfifo(file.c_str(), 0644); break;
    case Defect::kSparse2GiB:
      Write(file, {});
      fs::resize_file(file, uint64_t{1} << 31);
      break;
    case Defect::kSparseHugeValid: {
      const std::vector<uint8_t> header = MakeBmp(16384, 43690, 24, 0, 0, 0);
      Write(file, header);
      fs::resize_file(file, header.size() + uint64_t{16384} * 3 * 43690);
      break;
    }
  }
}

// The resident peak of a running process, in MB.
long PeakRssMb(pid_t pid) { return ProcStatusKb(pid, "VmHWM") / 1024; }

// The bytes a running process has read through read() and its kin, in MB.
long ReadMb(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long value = -1;
  while (io >> key >> value) {
    if (key == "rchar:") return value >> 20;
  }
  return -1;
}

class BadDataTest : public ::testing::TestWithParam<std::tuple<Case, const char*>> {
 protected:
  // Starts the copied program; as root, an unreadable file needs a user that the mode stops.
  std::unique_ptr<Process> Start(const std::string& exe, bool as_other_user) {
    Process::Options o{exe, {}, {}, {}};
    if (as_other_user && geteuid() == 0) {
      for (fs::path p = fs::path(exe).parent_path(); p != "/tmp" && p != "/"; p = p.parent_path()) {
        chmod(p.c_str(), 0755);
      }
      o = Process::Options{"/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", exe},
                           {}, {{"HOME", "/tmp"}}};
    }
    return std::make_unique<Process>(o);
  }
  XSession x;
};

TEST_P(BadDataTest, EndsTheSpecifiedWay) {
  const auto [c, name] = GetParam();
  const bool first = std::string(name) == "Flare.bmp";
  std::string data;
  const std::string exe = CopyProgram({}, &data);
  const fs::path file = fs::path(data) / name;
  Spoil(file, c.defect);
  auto app = Start(exe, c.defect == Defect::kUnreadable);

  const auto dialog = x.WaitForClient(app->pid(), "Tellumbra", 10s);
  ASSERT_TRUE(dialog) << "no message; stderr: " << app->Stderr();
  const std::string expected = c.defect == Defect::kOverflow ? "tellumbra: Overflow:"
                                                             : "tellumbra: Fehler beim Laden:" + file.string();
  std::string line;
  for (const std::string& l : Lines(app->Stderr())) {
    if (l.rfind("tellumbra:", 0) == 0) line = l;
  }
  EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
  // Nothing is allocated for pixels the file cannot hold, and a file too large for any
  // picture the program can use is not read.
  EXPECT_LT(PeakRssMb(app->pid()), 400);
  const long read = ReadMb(app->pid());
  if (read >= 0) {
    EXPECT_LT(read, 200) << "MB read";
  }

  const auto [ok_x, ok_y] = x.OkButtonOf(*dialog);
  x.Click(ok_x, ok_y);
  if (first || c.defect == Defect::kOverflow) {
    const auto status = app->WaitExit(5s);
    ASSERT_TRUE(status) << "still running after the fatal message";
    EXPECT_NE(*status, 0);
    EXPECT_LT(*status, 128) << "ended by a signal";
    return;
  }
  // A later picture: the program runs on, with that body untextured.
  std::optional<Window> main;
  ASSERT_TRUE(WaitUntil([&] {
    for (Window w : x.ClientsOf(app->pid())) {
      if (w != *dialog && x.Viewable(w) && x.ClientRect(w).w == 782) main = w;
    }
    return main.has_value();
  }, 10s)) << app->Stderr();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(app->Running());
  x.RequestClose(*main);
  const auto status = app->WaitExit(5s);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDataTest,
    ::testing::Combine(::testing::Values(Case{"Missing", Defect::kMissing}, Case{"Empty", Defect::kEmpty},
                                         Case{"Folder", Defect::kFolder},
                                         Case{"Unreadable", Defect::kUnreadable},
                                         Case{"ShortHeader", Defect::kShortHeader},
                                         Case{"ShortPixels", Defect::kShortPixels},
                                         Case{"Png", Defect::kPng}, Case{"Huge", Defect::kHuge},
                                         Case{"Overflow", Defect::kOverflow},
                                         Case{"Fifo", Defect::kFifo},
                                         Case{"Sparse2GiB", Defect::kSparse2GiB},
                                         Case{"SparseHugeValid", Defect::kSparseHugeValid}),
                       ::testing::Values("Flare.bmp", "mond.bmp")),
    [](const auto& param_info) {
      std::string file = std::get<1>(param_info.param);
      return std::string(std::get<0>(param_info.param).name) + "_" + file.substr(0, file.find('.'));
    });

TEST(BadDataFolder, MissingFolderReportsTheFirstPictureWithItsPath) {
  XSession x;
  std::string data;
  const std::string exe = CopyProgram({}, &data);
  fs::remove_all(data);
  Process app({exe, {}, {}, {}});
  const auto dialog = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Lines(app.Stderr()), std::vector<std::string>{"tellumbra: Fehler beim Laden:" + data + "/Flare.bmp"});
  // Closing the message through the window manager ends the program as OK does.
  x.RequestClose(*dialog);
  const auto status = app.WaitExit(5s);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
}

}  // namespace
}  // namespace e2e
