/*
 * Tests where the engine profile keeps its storage. A relative cache path resolves against the
 * working directory and ends owner-only, and an existing folder open to others is tightened and
 * kept. When a file blocks the cache path, storage goes to a private folder under XDG_CACHE_HOME,
 * and when that is blocked too, pages still load. The table tests of UserCacheFolderFor and
 * UserCacheFolderForApp check the order of XDG_CACHE_HOME and HOME, how the application path is
 * written, and the folder names. Each fixture prepares the filesystem or environment before
 * calling its parent's SetUp, so all is in place before EngineTest::SetUp runs.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <optional>

#include "engine_fixture.h"
#include "runtime/qt/storage_folder.h"
#include "scoped_variable.h"

namespace runtime_test {
namespace {

constexpr char kCacheFolder[] = "cache";

// Runs with a cache path relative to the working directory, the test's folder.
class CachePathTest : public EngineTest {
 protected:
  void SetUp() override {
    // Must be set before EngineTest::SetUp so that its setup sees this cache path.
    settings.cache_path = kCacheFolder;
    EngineTest::SetUp();
  }

  QString cacheFolder() const { return pathOf(kCacheFolder); }

  // Loads a page that stores something, so the profile has to write.
  void loadStoringPage() {
    QWebEnginePage* page = openLoadedPage(
        writeFile("store.html", "<html><script>localStorage.setItem('k', 'v');</script></html>"));
    ASSERT_TRUE(page);
    EXPECT_EQ(Evaluate(page, "localStorage.getItem('k')"), "v");
  }
};

// Read, write and search for the owner alone: mode 0700.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QFile::Permissions UnixPermissions(const QString& path) {
  // Qt adds the permissions of the user it runs as, which are the owner's here.
  return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

TEST_F(CachePathTest, ProfileStorageLivesInTheCacheFolderUnderTheWorkingDirectory) {
  loadStoringPage();
  // The storage folder may appear some time after the page has run, so the check polls.
  EXPECT_TRUE(WaitUntil([&] { return QDir(cacheFolder()).exists("Local Storage"); }));
  EXPECT_EQ(UnixPermissions(cacheFolder()), kOwnerOnly);
}

// A cache folder from an earlier version, open for all to read.
class OpenCacheFolderTest : public CachePathTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Made before the engine starts, with group and other read and search bits, as the earlier
    // folder had them.
    ASSERT_TRUE(QDir(folder.path()).mkdir(kCacheFolder));
    ASSERT_TRUE(QFile::setPermissions(cacheFolder(), kOwnerOnly | QFile::ReadGroup |
                                                         QFile::ExeGroup | QFile::ReadOther |
                                                         QFile::ExeOther));
    CachePathTest::SetUp();
  }
};

TEST_F(OpenCacheFolderTest, IsMadePrivateAndStaysInUse) {
  loadStoringPage();
  // Checked without waiting: the folder must already be owner-only once a page has loaded.
  EXPECT_EQ(UnixPermissions(cacheFolder()), kOwnerOnly);
  EXPECT_TRUE(WaitUntil([&] { return QDir(cacheFolder()).exists("Local Storage"); }));
}

// The working directory cannot hold the cache folder: a file is in its way.
// The user's cache home is a folder of the test's own.
class UnusableCachePathTest : public CachePathTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // An empty file with the cache folder's name; the QFile closes when SetUp returns, but the
    // file stays.
    QFile blocker(pathOf(kCacheFolder));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // XDG_CACHE_HOME points at the test's folder before the engine starts, and TearDown restores
    // it only after CachePathTest::TearDown has run.
    m_cacheHome.emplace(kCacheHome, QFile::encodeName(cacheHome()).constData());
    CachePathTest::SetUp();
  }
  void TearDown() override {
    CachePathTest::TearDown();
    m_cacheHome.reset();
  }

  // Virtual so that NoWritableCacheTest can point the cache home at a path a file blocks.
  virtual QString cacheHome() const { return pathOf("user cache"); }
  QString userCacheFolder() const {
    // Asks the runtime which folder it picks for the current directory under the environment this
    // fixture set.
    return runtime::UserCacheFolderFor(QDir::currentPath(),
                                       QProcessEnvironment::systemEnvironment());
  }

 private:
  static constexpr char kCacheHome[] = "XDG_CACHE_HOME";
  std::optional<ScopedVariable> m_cacheHome;
};

TEST_F(UnusableCachePathTest, StorageMovesToAPrivateFolderUnderTheUserCacheHome) {
  loadStoringPage();
  const QString storage = userCacheFolder();
  // Proves the folder came from XDG_CACHE_HOME and not from HOME.
  ASSERT_TRUE(storage.startsWith(cacheHome() + "/"));
  EXPECT_TRUE(WaitUntil([&] { return QDir(storage).exists("Local Storage"); }));
  // Only the group and other read bits are checked here, not the exact mode.
  EXPECT_EQ(QFileInfo(storage).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  // The blocking file is still there: no folder took its place.
  EXPECT_FALSE(QFileInfo(cacheFolder()).isDir());
}

// The cache home cannot be made either: a file is in its way as well.
class NoWritableCacheTest : public UnusableCachePathTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QFile blocker(cacheHome());
    // A file at the cache home path; the parent SetUp then points XDG_CACHE_HOME at it, so no
    // folder can be made under it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    UnusableCachePathTest::SetUp();
  }
  QString cacheHome() const override { return pathOf("cache home file"); }
};

TEST_F(NoWritableCacheTest, PagesStillLoadWithStorageInMemory) {
  loadStoringPage();
  EXPECT_FALSE(QFileInfo(cacheFolder()).isDir());
  EXPECT_FALSE(QFileInfo(cacheHome()).isDir());
}

// A default QProcessEnvironment is empty, so only the given pairs are in it and nothing of the
// test's own environment.
QProcessEnvironment Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
  QProcessEnvironment environment;
  for (const auto& [name, value] : values) environment.insert(name, value);
  return environment;
}

TEST(UserCacheFolderTest, ComesFromTheCacheHomeThenTheHomeFolderElseNowhere) {
  // Only an absolute XDG_CACHE_HOME counts; otherwise HOME/.cache is used, and without an absolute
  // HOME the result is empty.
  const struct {
    const char* what;
    QProcessEnvironment environment;
    QString expectedParent;
  } cases[] = {
      {"cache home", Environment({{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}), "/c/vintrel"},
      {"relative cache home ignored", Environment({{"XDG_CACHE_HOME", "c"}, {"HOME", "/h"}}),
       "/h/.cache/vintrel"},
      {"empty cache home ignored", Environment({{"XDG_CACHE_HOME", ""}, {"HOME", "/h"}}),
       "/h/.cache/vintrel"},
      {"no home", Environment({}), ""},
      {"relative home", Environment({{"HOME", "h"}}), ""},
  };
  for (const auto& c : cases) {
    const QString folder = runtime::UserCacheFolderFor("/opt/app", c.environment);
    // Compares the parent only, since the folder's own name depends on the application path; an
    // empty result compares as an empty expected parent.
    EXPECT_EQ(folder.isEmpty() ? QString() : QFileInfo(folder).path(), c.expectedParent) << c.what;
  }
}

TEST(UserCacheFolderTest, OneFolderPerApplicationFolder) {
  const QProcessEnvironment environment = Environment({{"HOME", "/h"}});
  const auto folderOf = [&](const QString& app) {
    return runtime::UserCacheFolderFor(app, environment);
  };
  // How the path is written does not matter: a trailing slash or a . segment gives the same
  // folder, while a different parent gives another.
  EXPECT_EQ(folderOf("/opt/a/app"), folderOf("/opt/a/app/"));
  EXPECT_EQ(folderOf("/opt/a/app"), folderOf("/opt/a/./app"));
  EXPECT_NE(folderOf("/opt/a/app"), folderOf("/opt/b/app"));
  // The name tells a person which application a folder belongs to; odd characters go.
  EXPECT_TRUE(QFileInfo(folderOf("/opt/a/my app")).fileName().startsWith("my_app-"));
}

TEST(UserCacheFolderTest, AnAppsFolderIsNamedByItsIdAlone) {
  const QString id = "org.example.App";
  // Unlike UserCacheFolderFor, the id is the whole folder name; with neither variable set, or with
  // an empty id, the result is empty.
  EXPECT_EQ(runtime::UserCacheFolderForApp(id, Environment({{"HOME", "/h"}})),
            "/h/.cache/org.example.App");
  EXPECT_EQ(runtime::UserCacheFolderForApp(id, Environment({{"XDG_CACHE_HOME", "/c"}})),
            "/c/org.example.App");
  EXPECT_EQ(runtime::UserCacheFolderForApp(id, Environment({})), QString());
  EXPECT_EQ(runtime::UserCacheFolderForApp(QString(), Environment({{"HOME", "/h"}})), QString());
}

}  // namespace
}  // namespace runtime_test
