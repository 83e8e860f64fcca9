#include "NetDbTestFixture.h"
#include "platform/services/SettingsLocation.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <unistd.h>

namespace {
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class NetworkDatabaseTest : public NetDbTestFixture
{
};

TEST(NetworkDatabaseFileTest, GarbageFileIsUnusableAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garbage.lnsdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QByteArray before = fileHash(path);
    NetworkDatabase db(path);
    const QString error = lnsErrorText([&] { db.connectServer(0); });
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("not a database"))) << error.toStdString();
    EXPECT_EQ(lnsErrorNumber([&] { db.connectServer(0); }), LnsErrorCode::DatabaseUnusable);
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(fileHash(path), before);
}

TEST(NetworkDatabaseFileTest, NewerSchemaIsUnusableAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("newer.lnsdb"));
    {
        NetworkDatabase db(path, NetworkDatabase::OpenMode::Create);
        db.connectServer(0);
    }
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer-schema"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery(raw).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer-schema"));
    const QByteArray before = fileHash(path);
    NetworkDatabase db(path);
    const QString error = lnsErrorText([&] { db.connectServer(0); });
    EXPECT_TRUE(error.contains(path));
    EXPECT_TRUE(error.contains(QStringLiteral("99")));
    EXPECT_EQ(fileHash(path), before);
}

// Only a client that is to create a database makes one of a missing or an
// empty file; the plug-in and lnsdb's other commands leave the file as it is.
TEST(NetworkDatabaseFileTest, MissingOrEmptyFileBecomesADatabaseOnlyWhenCreating)
{
    using Mode = NetworkDatabase::OpenMode;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("sub/missing.lnsdb"));
    const QString empty = dir.filePath(QStringLiteral("empty.lnsdb"));
    QFile(empty).open(QIODevice::WriteOnly);
    for (Mode mode : {Mode::Existing, Mode::ReadOnly}) {
        NetworkDatabase absent(missing, mode);
        const QString error = lnsErrorText([&] { absent.connectServer(0); });
        EXPECT_TRUE(error.contains(missing) && error.contains(QStringLiteral("does not exist")))
            << error.toStdString();
        NetworkDatabase blank(empty, mode);
        const QString blankError = lnsErrorText([&] { blank.connectServer(0); });
        EXPECT_TRUE(blankError.contains(empty) && blankError.contains(QStringLiteral("empty")))
            << blankError.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sub"))));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(lnsErrorNumber([] { NetworkDatabase(QString()).connectServer(0); }),
              LnsErrorCode::DatabaseUnusable);

    NetworkDatabase created(empty, Mode::Create);
    created.connectServer(0);
    EXPECT_TRUE(created.networkNames().isEmpty());
}

// Another program holding the file is "locked", not "not a network database".
TEST(NetworkDatabaseFileTest, LockedFileIsCalledLocked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.lnsdb"));
    {
        NetworkDatabase db(path, NetworkDatabase::OpenMode::Create);
        db.connectServer(0);
    }
    const QString holder = QStringLiteral("exclusive-holder");
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery query(raw);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = version")));
        NetworkDatabase db(path);
        const QString error = lnsErrorText([&] { db.connectServer(0); });
        EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("locked"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("not a"))) << error.toStdString();
        query.exec(QStringLiteral("ROLLBACK"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(holder);
}

TEST(NetworkDatabaseFileTest, WriteToAReadOnlyDatabaseSaysReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.lnsdb"));
    {
        NetworkDatabase db(path, NetworkDatabase::OpenMode::Create);
        db.connectServer(0);
    }
    NetworkDatabase reader(path, NetworkDatabase::OpenMode::ReadOnly);
    reader.connectServer(0);
    const QString error = lnsErrorText([&] { reader.createNetwork(QStringLiteral("N")); });
    EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("read-only"))) << error.toStdString();
}

// File permissions do not bind root, so this runs only for other users.
TEST(NetworkDatabaseFileTest, WriteProtectedFileOrFolderIsCalledReadOnly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("f"));
    const QString path = folder + QStringLiteral("/p.lnsdb");
    {
        NetworkDatabase db(path, NetworkDatabase::OpenMode::Create);
        db.connectServer(0);
    }
    QFile::setPermissions(path, QFile::ReadOwner);
    QString error = lnsErrorText([&] { NetworkDatabase(path).connectServer(0); });
    EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("read-only"))) << error.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    error = lnsErrorText([&] { NetworkDatabase(path).connectServer(0); });
    EXPECT_TRUE(error.contains(QStringLiteral("folder")) && error.contains(QStringLiteral("read-only")))
        << error.toStdString();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A remote connect goes to the server the settings name, never silently to
// the local file; what stands in its way is named.
TEST(NetworkDatabaseFileTest, RemoteModesNeedAServerAndModeTwoEncryption)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("registry.ini"));
    SettingsLocation::setFilePath(ini);
    auto faultOf = [](NetworkDatabase &db, int mode) {
        try {
            db.connectServer(mode);
        } catch (const LnsError &error) {
            EXPECT_EQ(error.number(), LnsErrorCode::DatabaseUnusable);
            return error.fault();
        }
        return DatabaseFault{};
    };
    auto setServer = [&](const QString &uri) {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SOFTWARE/velto/LNS/Server"), uri);
    };
    NetworkDatabase db(dir.filePath(QStringLiteral("x.lnsdb")), NetworkDatabase::OpenMode::Create);
    EXPECT_EQ(faultOf(db, 1).kind, DatabaseFault::NoServer);
    EXPECT_EQ(faultOf(db, 2).kind, DatabaseFault::NoServer);
    EXPECT_EQ(lnsErrorNumber([&] { db.connectServer(3); }), LnsErrorCode::InvalidArgument);

    setServer(QStringLiteral("db.site.example:5432/lns"));
    DatabaseFault fault = faultOf(db, 1);
    EXPECT_EQ(fault.kind, DatabaseFault::NotAServerAddress);

    // Over the Internet only encrypted; the password never shows.
    setServer(QStringLiteral("postgresql://anna:Geheim-42@db.site.example:5432/lns"));
    fault = faultOf(db, 2);
    EXPECT_EQ(fault.kind, DatabaseFault::TlsRequired);
    EXPECT_EQ(fault.path, QStringLiteral("postgresql://anna@db.site.example:5432/lns"));
    EXPECT_FALSE(lnsErrorText([&] { db.connectServer(2); }).contains(QStringLiteral("Geheim")));
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.lnsdb"))));
    EXPECT_EQ(lnsErrorNumber([&] { db.probe(); }), LnsErrorCode::NotConnected);
    SettingsLocation::setFilePath({});
}

TEST(NetworkDatabaseFileTest, DefaultPathComesFromTheSettingsStore)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("registry.ini"));
    SettingsLocation::setFilePath(ini);
    EXPECT_TRUE(NetworkDatabase::defaultDatabasePath().endsWith(QStringLiteral("/velto/lns/networks.lnsdb")));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SOFTWARE/velto/LNS/DatabasePath"),
                          dir.filePath(QStringLiteral("a.lnsdb")));
    }
    EXPECT_EQ(NetworkDatabase::defaultDatabasePath(), dir.filePath(QStringLiteral("a.lnsdb")));
    SettingsLocation::setFilePath({});
}

TEST_P(NetworkDatabaseTest, TwoInstancesInOneProcessSeeTheSameData)
{
    auto second = openSecond();
    EXPECT_EQ(second->networkNames(), QStringList{QStringLiteral("Plant")});
    db->probe();
    second->probe();
    EXPECT_EQ(second->subsystemPaths(QStringLiteral("Plant")), QStringList{QStringLiteral("Plant.Floor1")});
}

TEST_P(NetworkDatabaseTest, CollectionsAreOneBasedAndNameWhatIsMissing)
{
    auto objects = device()->lonMarkObjects();
    EXPECT_EQ(objects->count(), 3);
    EXPECT_EQ(objects->item(1)->name(), QStringLiteral("Node"));
    EXPECT_EQ(objects->item(QStringLiteral("Channel2"))->functionalProfileKey(), 24000);
    EXPECT_EQ(lnsErrorNumber([&] { objects->item(0); }), LnsErrorCode::NotFound);
    EXPECT_EQ(lnsErrorNumber([&] { objects->item(4); }), LnsErrorCode::NotFound);
    const QString error = lnsErrorText([&] { objects->item(QStringLiteral("Channel9")); });
    EXPECT_TRUE(error.contains(QStringLiteral("Channel9")));
    EXPECT_TRUE(error.contains(QStringLiteral("RX1")));
    EXPECT_EQ(device()->networkVariables()->count(), 5);
    EXPECT_EQ(device()->networkVariables()->item(4)->name(), QStringLiteral("PrimeValue"));
    EXPECT_EQ(channel(1)->configProperties()->count(), 2); // the NV's CP is not the object's
}

TEST_P(NetworkDatabaseTest, ParentsLeadUpToTheNetwork)
{
    auto output = channel(1)->networkVariables()->item(QStringLiteral("Output"));
    auto nvCp = output->configProperties()->item(1);
    EXPECT_EQ(nvCp->name(), QStringLiteral("MinSend"));
    auto nv = nvCp->parent();
    EXPECT_EQ(nv->classId(), LnsClassId::NetworkVariable);
    auto object = nv->parent();
    EXPECT_EQ(object->classId(), LnsClassId::LonMarkObject);
    EXPECT_EQ(object->name(), QStringLiteral("Channel1"));
    auto dev = object->parent();
    EXPECT_EQ(dev->classId(), LnsClassId::AppDevice);
    EXPECT_EQ(dev->parent()->classId(), LnsClassId::Subsystem);
    auto system = dev->parent()->parent();
    EXPECT_EQ(system->classId(), LnsClassId::System);
    EXPECT_EQ(system->name(), QStringLiteral("Plant"));
    auto network = system->parent();
    EXPECT_EQ(network->classId(), LnsClassId::Network);
    EXPECT_EQ(network->parent(), nullptr);
    EXPECT_EQ(device()->configProperties()->item(1)->parent()->classId(), LnsClassId::AppDevice);
    EXPECT_EQ(scenes()->parent()->classId(), LnsClassId::LonMarkObject);
}

TEST_P(NetworkDatabaseTest, NestedSubsystemsHangUnderTheirParent)
{
    db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1.RoomA"));
    auto top = system()->subsystems()->item(QStringLiteral("Floor1"));
    auto room = top->subsystems()->item(1);
    EXPECT_EQ(room->name(), QStringLiteral("RoomA"));
    EXPECT_EQ(room->parent()->name(), QStringLiteral("Floor1"));
    EXPECT_EQ(top->appDevices()->item(1)->programId(), QStringLiteral("9000A5E018040100"));
    EXPECT_EQ(
        lnsErrorNumber([&] { db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Other.Floor1")); }),
        LnsErrorCode::InvalidArgument);
}

TEST_P(NetworkDatabaseTest, AdministrationRefusesDuplicatesAndUnknownNames)
{
    const auto di = DeviceInterfaceFile::parseText(kTestInterface, QStringLiteral("t.xif"));
    EXPECT_EQ(lnsErrorNumber([&] { db->createNetwork(QStringLiteral("Plant")); }),
              LnsErrorCode::InvalidArgument);
    EXPECT_EQ(lnsErrorNumber([&] {
                  db->addDevice(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"),
                                QStringLiteral("RX1"), di);
              }),
              LnsErrorCode::InvalidArgument);
    EXPECT_EQ(lnsErrorNumber([&] { db->openNetwork(QStringLiteral("Nope"), false); }),
              LnsErrorCode::NotFound);
    EXPECT_EQ(lnsErrorNumber([&] { db->deviceNames(QStringLiteral("Plant"), QStringLiteral("Plant.None")); }),
              LnsErrorCode::NotFound);
}

// No object name could reach an object whose name holds a level separator,
// begins or ends with a blank (the object name drops it, and a later name
// without it would make a second object) or holds ":" (a command line ends
// the object name there).
TEST_P(NetworkDatabaseTest, NamesNoObjectNameCouldReachAreRefused)
{
    const auto di = DeviceInterfaceFile::parseText(kTestInterface, QStringLiteral("t.xif"));
    const QString separator = QStringLiteral("\"/\" or \"\\\"");
    const QString blank = QStringLiteral("begins or ends with a blank");
    const QString colon = QStringLiteral("contains \":\"");
    const auto device = [&](const char *name) {
        return [&db = db, &di, name] {
            db->addDevice(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"), QString::fromUtf8(name),
                          di);
        };
    };
    const std::pair<std::function<void()>, QString> creations[] = {
        {[&] { db->createNetwork(QStringLiteral("N/1")); }, separator},
        {[&] { db->createNetwork(QStringLiteral("N2"), QStringLiteral("Sys\\A")); }, separator},
        {[&] { db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Plant.Floor 2/East")); },
         separator},
        {device("dev / 2"), separator},
        {device("a\\b"), separator},
        {[&] { db->createNetwork(QStringLiteral(" Lobby ")); }, blank},
        {[&] { db->createNetwork(QStringLiteral("Lobby"), QStringLiteral("Sys ")); }, blank},
        {[&] { db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1 ")); }, blank},
        {[&] { db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1. East")); }, blank},
        {device(" RX2"), blank},
        {[&] { db->createNetwork(QStringLiteral("Site:North")); }, colon},
        {[&] { db->createSubsystem(QStringLiteral("Plant"), QStringLiteral("Plant.Hall:1")); }, colon},
        {device("RX:2"), colon},
    };
    for (const auto &[create, says] : creations) {
        const QString error = lnsErrorText(create);
        EXPECT_TRUE(error.contains(says)) << error.toStdString();
    }
    EXPECT_EQ(db->networkNames(), QStringList{QStringLiteral("Plant")});
    EXPECT_EQ(db->subsystemPaths(QStringLiteral("Plant")), QStringList{QStringLiteral("Plant.Floor1")});
    EXPECT_EQ(db->deviceNames(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1")),
              QStringList{QStringLiteral("RX1")});
}

TEST_P(NetworkDatabaseTest, AnUnreachableDeviceFailsTheTestNamedAsItIs)
{
    const QString name = QStringLiteral("Boiler %1 room");
    db->addDevice(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"), name,
                  DeviceInterfaceFile::parseText(kTestInterface, QStringLiteral("t.xif")));
    const auto boiler = db->device(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"), name);
    boiler->test(4);
    db->setDeviceReachable(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"), name, false);
    EXPECT_EQ(lnsErrorNumber([&] { boiler->test(4); }), LnsErrorCode::DeviceUnreachable);
    EXPECT_EQ(lnsErrorText([&] { boiler->test(4); }),
              QStringLiteral("Device \"Boiler %1 room\" does not answer (test request 4)."));
}

TEST_P(NetworkDatabaseTest, RemovedDeviceIsGoneWithItsObjects)
{
    auto cp = scenes();
    db->removeDevice(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1"), QStringLiteral("RX1"));
    EXPECT_TRUE(db->deviceNames(QStringLiteral("Plant"), QStringLiteral("Plant.Floor1")).isEmpty());
    EXPECT_EQ(lnsErrorNumber([&] { cp->value(); }), LnsErrorCode::NotFound);
}

TEST_P(NetworkDatabaseTest, LonMarkObjectRenameIsStored)
{
    channel(1)->setName(QStringLiteral("Lobby"));
    EXPECT_EQ(device()->lonMarkObjects()->item(2)->name(), QStringLiteral("Lobby"));
    EXPECT_EQ(lnsErrorNumber([&] { channel(1)->setName(QString()); }), LnsErrorCode::InvalidValue);
}

TEST_P(NetworkDatabaseTest, PluginRegistrationReplacesSameProgramAndCommand)
{
    auto network = db->openNetwork(QStringLiteral("Plant"), false);
    LnsPluginRegistration reg;
    reg.programId = QStringLiteral("9000A5E018040100");
    reg.commandId = 13;
    reg.name = QStringLiteral("Configure");
    reg.projectName = QStringLiteral("veltoTarvinaRX24");
    network->registerPlugin(reg);
    LnsPluginRegistration other = reg;
    other.commandId = 14;
    network->registerPlugin(other);
    reg.name = QStringLiteral("Configure again");
    reg.version = QStringLiteral("2.0");
    network->registerPlugin(reg);
    auto second = openSecond();
    const auto stored = second->openNetwork(QStringLiteral("Plant"), false)->pluginRegistrations();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0), other);
    EXPECT_EQ(stored.at(1), reg);
}
} // namespace

RX24_ON_BOTH_ENGINES(NetworkDatabaseTest);
