// Two real programs on one machine follow each other over loopback: a controlling machine
// and a render machine, each in a home of its own with its preferences (the other's port,
// the loopback host) and the same shared secret file, both off-screen and bounded by a
// number of frames. The controller is scripted through its socket: live transmission on from
// its toolbar, the time stopped and set, the gaze turned, a zoom step and its field sent; the render
// machine's view, read back through its own socket, must come to show the same. A third
// peer that does not hold the secret sends a quit: the render machine keeps running. The
// controller's quit then tells the render machine to quit, and both end with status 0.
//
// Every wait is bounded; the children are killed when the test ends early.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Editions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPMessage.h"
#include "tests/presentation/dome/DomeNetworkFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

extern char** environ;

namespace {

constexpr char kSecret[] = "the dome of the test, shared by both machines";
// The programs end by themselves after this many frames (two minutes) if nobody stops them.
constexpr int kFrameBound = 60 * 120;

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& condition, double seconds, double step = 0.05) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(step));
  }
  return true;
}

// One running program, with its own home: preferences, state, runtime folder (its script
// socket) and output. The destructor kills it if it still runs.
class Program {
 public:
  // Without the shared secret (withSecret false) the program starts as on a first start.
  Program(const std::string& home, char edition, int listeningPort, int otherPort, bool withSecret = true)
      : fHome(home), fEdition(edition) {
    for (const char* folder : {"config", "state", "run", "cache", "data"})
      std::filesystem::create_directories(fHome + "/" + folder);
    chmod((fHome + "/run").c_str(), 0700);
    WritePreferences(listeningPort, otherPort);
    if (!withSecret) return;
    const std::string secret = SecretPath();
    testsupport::WriteFileBytes(secret, std::string(kSecret) + "\n");
    chmod(secret.c_str(), 0600);
  }
  std::string SecretPath() const { return fHome + "/config/corvantis/Dome Network Secret"; }
  ~Program() {
    if (fClient >= 0) close(fClient);
    if (fPid > 0 && !fEnded) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
    }
  }

  bool Start(const std::string& alertAnswers) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      const size_t equals = entry.find('=');
      if (equals != std::string::npos) env[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    env.erase("CORVANTIS_ALERT_ANSWERS");
    env.erase("CORVANTIS_STARTUP_TIMES");
    if (!alertAnswers.empty()) env["CORVANTIS_ALERT_ANSWERS"] = alertAnswers;
    env["HOME"] = fHome;
    env["XDG_CONFIG_HOME"] = fHome + "/config";
    env["XDG_STATE_HOME"] = fHome + "/state";
    env["XDG_CACHE_HOME"] = fHome + "/cache";
    env["XDG_DATA_HOME"] = fHome + "/data";
    env["XDG_RUNTIME_DIR"] = fHome + "/run";
    env["CORVANTIS_DATA"] = testsupport::BuiltDataFolder();
    env["CORVANTIS_EDITION"] = std::string(1, fEdition);
    if (env.count("SDL_VIDEODRIVER") == 0) env["SDL_VIDEODRIVER"] = "offscreen";
    env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    std::vector<std::string> texts;
    for (const auto& [name, value] : env) texts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : texts) envp.push_back(text.data());
    envp.push_back(nullptr);
    const std::string program = ProgramPath();
    const std::string frames = std::to_string(kFrameBound);
    const std::string output = fHome + "/output.txt";
    fPid = fork();
    if (fPid == 0) {
      const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      const char* argv[] = {program.c_str(), "--frames", frames.c_str(), nullptr};
      execve(program.c_str(), const_cast<char* const*>(argv), envp.data());
      _exit(127);
    }
    return fPid > 0;
  }

  static std::string ProgramPath() { return testsupport::BuiltProgramPath(); }

  // Whether the program still runs; once it has ended, its status.
  bool Running() {
    if (fEnded) return false;
    if (waitpid(fPid, &fStatus, WNOHANG) == fPid) fEnded = true;
    return !fEnded;
  }
  bool EndsWithin(double seconds) {
    return WaitFor([this] { return !Running(); }, seconds);
  }
  int ExitStatus() const { return fEnded && WIFEXITED(fStatus) ? WEXITSTATUS(fStatus) : -1; }
  void Terminate() {
    if (Running()) kill(fPid, SIGTERM);
  }

  // One script command and its reply line ("" when the program does not answer in time).
  std::string Ask(const std::string& line, double seconds = 20.0) {
    if (fClient < 0 && !Connect()) return std::string();
    const std::string sent = line + "\n";
    if (send(fClient, sent.data(), sent.size(), MSG_NOSIGNAL) != ssize_t(sent.size())) return std::string();
    std::string reply;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (reply.find('\n') == std::string::npos && Clock::now() < until) {
      pollfd ready{fClient, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char buffer[512];
      const ssize_t got = recv(fClient, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      reply.append(buffer, size_t(got));
    }
    if (reply.empty() || reply.back() != '\n') return std::string();
    reply.pop_back();
    return reply;
  }

  // The numbers of a "read window" reply; empty when the reply is an error.
  std::vector<double> Read(const std::string& what) {
    std::vector<double> numbers;
    const std::string reply = Ask("read window " + what);
    if (reply.rfind("ok ", 0) != 0) return numbers;
    std::istringstream in(reply.substr(3));
    for (double x = 0.0; in >> x;) numbers.push_back(x);
    return numbers;
  }

  std::string Output() const { return testsupport::ReadFileBytes(fHome + "/output.txt"); }
  std::string NetworkLog() const { return testsupport::ReadFileBytes(fHome + "/state/corvantis/DomeNetwork.log"); }
  std::string Report() { return "--- " + HowItRuns() + "\n--- output\n" + Output() + "\n--- network log (end)\n" + LogTail(); }

  // Whether the program runs, or how it ended: its exit status, or the signal that ended it.
  std::string HowItRuns() {
    if (Running()) return "still running";
    if (WIFEXITED(fStatus)) return "ended with status " + std::to_string(WEXITSTATUS(fStatus));
    if (WIFSIGNALED(fStatus))
      return "killed by signal " + std::to_string(WTERMSIG(fStatus)) + " (" + strsignal(WTERMSIG(fStatus)) + ")" +
             (WCOREDUMP(fStatus) ? ", core dumped" : "");
    return "ended, status word " + std::to_string(fStatus);
  }

 private:
  std::string LogTail() const {
    const std::string log = NetworkLog();
    return log.size() > 4000 ? log.substr(log.size() - 4000) : log;
  }

  bool Connect() {
    const std::string path = fHome + "/run/corvantis/script.sock";
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fClient = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fClient, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    close(fClient);
    fClient = -1;
    return false;
  }

  // The preferences file the edition reads at start: the other machine on the loopback
  // address, the two ports, the dome network's log on.
  void WritePreferences(int listeningPort, int otherPort) {
    std::unique_ptr<TProduct> edition = MakeEditionProfile(fEdition);
    LStr255 folder;
    edition->GetFolderName(folder);
    const std::string path = fHome + "/config/corvantis/" + ToStdString(folder);
    std::filesystem::create_directories(path);
    TValueList list(1, 2);
    list.Set(10108, 73, LStr255("127.0.0.1"), 0);
    list.Set(10108, 202, LStr255("127.0.0.1"), 0);
    // A render machine listens on the remote-server port and answers on the render-server
    // port; a controlling machine the other way round.
    const bool renderMachine = edition->GetIsLumenvault();
    list.SetInt32(10108, 74, renderMachine ? listeningPort : otherPort, 0);
    list.SetInt32(10108, 133, renderMachine ? otherPort : listeningPort, 0);
    list.SetBoolean(10108, 137, true, 0);
    list.WriteToFile(LFile(path + "/" + ToStdString(LStr255(5000, 3))));
  }

  std::string fHome;
  char fEdition;
  pid_t fPid = -1;
  bool fEnded = false;
  int fStatus = 0;
  int fClient = -1;
};

// The smallest difference of two angles in degrees.
double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

class DomePrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(Program::ProgramPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no program at " << Program::ProgramPath();
    char folder[] = "/tmp/cvdome-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    fFolder = folder;
  }
  void TearDown() override {
    fController.reset();
    fDome.reset();
    // Kept for a look after a failure, or when CORVANTIS_KEEP_TEST_OUTPUT asks for it.
    const char* keep = std::getenv("CORVANTIS_KEEP_TEST_OUTPUT");
    if (fFolder.empty()) return;
    if (HasFailure() || (keep != nullptr && std::strcmp(keep, "0") != 0))
      std::printf("the programs' homes are kept in %s\n", fFolder.c_str());
    else
      std::filesystem::remove_all(fFolder);
  }

  std::string fFolder;
  std::unique_ptr<Program> fController, fDome;
};

TEST_F(DomePrograms, TheRenderMachineFollowsItsControllerAndIgnoresAStrangersQuit) {
  const int domePort = dometest::UnusedPort();
  int controllerPort = dometest::UnusedPort();
  while (controllerPort == domePort) controllerPort = dometest::UnusedPort();
  fDome = std::make_unique<Program>(fFolder + "/dome", 's', domePort, controllerPort);
  fController = std::make_unique<Program>(fFolder + "/ctl", 'd', controllerPort, domePort);
  ASSERT_TRUE(fDome->Start(""));
  // The controller's questions: the home place of a first start, then whether its render
  // machine quits with it. (A render machine asks nothing.)
  ASSERT_TRUE(fController->Start("ok,ok"));

  // Both are up when their windows answer (scripts are held back during start-up).
  for (Program* program : {fDome.get(), fController.get()}) {
    ASSERT_TRUE(WaitFor([&] { return program->Read("time").size() == 1 || !program->Running(); }, 90.0))
        << program->Report();
    ASSERT_TRUE(program->Running()) << program->Report();
  }

  // Live transmission from the controller's toolbar, then the scripted changes.
  ASSERT_EQ(fController->Ask("click window LivE"), "ok") << fController->Report();
  ASSERT_EQ(fController->Ask("set window pFlo 2"), "ok");
  ASSERT_EQ(fController->Ask("set window pJul 2451545.25"), "ok");
  ASSERT_EQ(fController->Ask("set window pAAz 35 120"), "ok");
  // A zoom step, and the field sent with the toolbar's button for it.
  ASSERT_EQ(fController->Ask("event window 6100"), "ok");
  ASSERT_EQ(fController->Ask("click window syFi"), "ok");

  // The controller settles, then the render machine must come to show the same sky.
  std::vector<double> time, gaze, field;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<double> g = fController->Read("gaze"), f = fController->Read("field");
        const bool settled = g.size() == 2 && f.size() == 2 && gaze.size() == 2 && field.size() == 2 &&
                             AngleApart(g[1], gaze[1]) < 1e-4 && std::fabs(g[0] - gaze[0]) < 1e-4 &&
                             std::fabs(f[0] - field[0]) < 1e-6;
        gaze = g;
        field = f;
        return settled;
      },
      30.0, 0.2))
      << fController->Report();
  time = fController->Read("time");
  ASSERT_EQ(time.size(), 1u);
  EXPECT_NEAR(time[0], 2451545.25, 1e-6);
  EXPECT_NEAR(gaze[0], 35.0, 0.01);
  EXPECT_NEAR(gaze[1], 120.0, 0.01);

  std::vector<double> domeTime, domeGaze, domeField;
  const bool followed = WaitFor(
      [&] {
        domeTime = fDome->Read("time");
        domeGaze = fDome->Read("gaze");
        domeField = fDome->Read("field");
        return domeTime.size() == 1 && domeGaze.size() == 2 && domeField.size() == 2 &&
               std::fabs(domeTime[0] - time[0]) < 1e-6 && std::fabs(domeGaze[0] - gaze[0]) < 0.05 &&
               AngleApart(domeGaze[1], gaze[1]) < 0.05 && std::fabs(domeField[0] - field[0]) < 0.01 * field[0];
      },
      30.0, 0.2);
  EXPECT_TRUE(followed) << "controller: JD " << time[0] << " gaze " << gaze[0] << " " << gaze[1] << " field "
                        << field[0] << "\nrender machine: JD " << (domeTime.empty() ? 0.0 : domeTime[0]) << " gaze "
                        << (domeGaze.size() == 2 ? domeGaze[0] : 0.0) << " " << (domeGaze.size() == 2 ? domeGaze[1] : 0.0)
                        << " field " << (domeField.size() == 2 ? domeField[0] : 0.0) << "\n"
                        << fDome->Report();

  // A third peer, without the dome's secret, tells the render machine to quit.
  {
    TValueList quit(1, 2);
    quit.Set(LStr255(10193, 9), LStr255(10194, 1), 0);
    std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage(
        "127.0.0.1", domePort, controllerPort, 0, &quit, nullptr, nullptr, "a secret of its own"));
    ASSERT_NE(message, nullptr);
    dometest::RawConnection stranger("127.0.0.1", domePort);
    ASSERT_TRUE(stranger.Send(std::string(message->fData, size_t(message->fLength))));
    EXPECT_TRUE(WaitFor([&] { return fDome->NetworkLog().find("wrong message authentication") != std::string::npos; },
                        10.0))
        << fDome->Report();
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(fDome->Running()) << fDome->Report();
  EXPECT_EQ(fDome->Read("time").size(), 1u) << "the render machine still answers";
  EXPECT_EQ(fDome->NetworkLog().find("Quitting as"), std::string::npos) << fDome->Report();

  // The controller quits and, asked, tells its render machine to quit too.
  fController->Terminate();
  EXPECT_TRUE(fController->EndsWithin(60.0)) << fController->Report();
  EXPECT_EQ(fController->ExitStatus(), 0) << fController->Report();
  EXPECT_TRUE(fDome->EndsWithin(60.0)) << fDome->Report();
  EXPECT_EQ(fDome->ExitStatus(), 0) << fDome->Report();
}

// A first start makes the dome's secret, readable by the user alone, and from then on a render
// machine takes nothing unsigned, even from this machine: a script's unsigned quit, hide and
// show are refused and logged. The same quit signed with the secret file's contents (what
// the controlling machine that holds a copy sends) is obeyed.
TEST_F(DomePrograms, AFirstStartMakesTheSecretAndARenderMachineRefusesUnsignedMessages) {
  const int domePort = dometest::UnusedPort();
  int controllerPort = dometest::UnusedPort();
  while (controllerPort == domePort) controllerPort = dometest::UnusedPort();
  fDome = std::make_unique<Program>(fFolder + "/dome", 's', domePort, controllerPort, false);
  ASSERT_FALSE(std::filesystem::exists(fDome->SecretPath()));
  ASSERT_TRUE(fDome->Start(""));
  ASSERT_TRUE(WaitFor([&] { return fDome->Read("time").size() == 1 || !fDome->Running(); }, 90.0)) << fDome->Report();
  ASSERT_TRUE(fDome->Running()) << fDome->Report();

  struct stat info {};
  ASSERT_EQ(stat(fDome->SecretPath().c_str(), &info), 0) << fDome->Report();
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string secret = testsupport::ReadFileBytes(fDome->SecretPath());
  ASSERT_EQ(secret.size(), 65u);
  secret.pop_back();
  EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);

  auto send = [&](SInt16 command, const std::string& key) {
    TValueList list(1, 2);
    list.Set(LStr255(10193, command), LStr255(10194, 1), 0);
    std::unique_ptr<TTCPMessage> message(
        TDomeTCPMessageSender::BuildMessage("127.0.0.1", domePort, controllerPort, 0, &list, nullptr, nullptr, key));
    ASSERT_NE(message, nullptr);
    dometest::RawConnection peer("127.0.0.1", domePort);
    ASSERT_TRUE(peer.Send(std::string(message->fData, size_t(message->fLength))));
  };
  // Hide, show and quit from a local script that does not hold the secret.
  for (SInt16 command : {11, 12, 9}) send(command, "");
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::string log = fDome->NetworkLog();
        std::size_t refused = 0;
        for (std::size_t at = log.find("wrong message authentication"); at != std::string::npos;
             at = log.find("wrong message authentication", at + 1))
          ++refused;
        return refused >= 3;
      },
      10.0))
      << fDome->Report();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(fDome->Running()) << fDome->Report();
  EXPECT_EQ(fDome->Read("time").size(), 1u) << "the render machine still answers";

  send(9, secret);
  EXPECT_TRUE(fDome->EndsWithin(60.0)) << fDome->Report();
  EXPECT_EQ(fDome->ExitStatus(), 0) << fDome->Report();
  // Its log says who ended it, and keeps the refusals before.
  EXPECT_NE(fDome->NetworkLog().find("Quitting as 127.0.0.1 asked."), std::string::npos) << fDome->Report();
}

// A process of this machine without the secret holds every place a render machine gives its
// address with connections that send nothing, and makes new ones as fast as they are closed:
// those are closed within the few seconds a connection has to sign, and a signed quit of the
// controlling machine, sent while they hold the places, gets one at once and is obeyed.
TEST_F(DomePrograms, IdleStrangersCannotKeepTheControllerOutOfARenderMachine) {
  const int domePort = dometest::UnusedPort();
  int controllerPort = dometest::UnusedPort();
  while (controllerPort == domePort) controllerPort = dometest::UnusedPort();
  fDome = std::make_unique<Program>(fFolder + "/dome", 's', domePort, controllerPort);
  ASSERT_TRUE(fDome->Start(""));
  ASSERT_TRUE(WaitFor([&] { return fDome->Read("time").size() == 1 || !fDome->Running(); }, 90.0)) << fDome->Report();
  ASSERT_TRUE(fDome->Running()) << fDome->Report();

  // More connections than the factory pool of five has places.
  constexpr int kStrangers = 8;
  std::vector<std::unique_ptr<dometest::RawConnection>> strangers;
  for (int i = 0; i < kStrangers; ++i)
    strangers.push_back(std::make_unique<dometest::RawConnection>("127.0.0.1", domePort));
  auto reopenClosed = [&] {
    for (auto& stranger : strangers)
      if (stranger->ClosedByPeerWithin(0.01)) stranger = std::make_unique<dometest::RawConnection>("127.0.0.1", domePort);
  };
  // Those that kept a place are closed once their seconds to sign are up.
  EXPECT_TRUE(WaitFor(
      [&] { return fDome->NetworkLog().find("that brought no signed message within 5000 ms") != std::string::npos; },
      60.0))
      << fDome->Report();
  // From now on every closed one comes back at once.
  reopenClosed();

  TValueList quit(1, 2);
  quit.Set(LStr255(10193, 9), LStr255(10194, 1), 0);
  std::unique_ptr<TTCPMessage> message(
      TDomeTCPMessageSender::BuildMessage("127.0.0.1", domePort, controllerPort, 0, &quit, nullptr, nullptr, kSecret));
  ASSERT_NE(message, nullptr);
  dometest::RawConnection controller("127.0.0.1", domePort);
  ASSERT_TRUE(controller.Send(std::string(message->fData, size_t(message->fLength))));
  const bool ended = WaitFor(
      [&] {
        reopenClosed();
        return !fDome->Running();
      },
      60.0, 0.01);
  EXPECT_TRUE(ended) << fDome->Report();
  EXPECT_EQ(fDome->ExitStatus(), 0) << fDome->Report();
  const std::string log = fDome->NetworkLog();
  EXPECT_NE(log.find("to make room for one from 127.0.0.1"), std::string::npos) << fDome->Report();
  EXPECT_NE(log.find("Quitting as 127.0.0.1 asked."), std::string::npos) << fDome->Report();
}

}  // namespace
