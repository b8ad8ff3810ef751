// The Windows resource script: MinGW's windres compiles it, with the icon and the manifest inside.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <map>
#include <string>
#include <vector>

namespace {

QByteArray readAll(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

quint16 u16(const QByteArray &data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 u32(const QByteArray &data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }

// A resource's type or name: "#24" for a number, else its text.
std::string readId(const QByteArray &res, qsizetype &at)
{
    if (u16(res, at) == 0xffff) {
        const quint16 number = u16(res, at + 2);
        at += 4;
        return "#" + std::to_string(number);
    }
    std::u16string text;
    for (; u16(res, at) != 0; at += 2)
        text.push_back(char16_t(u16(res, at)));
    at += 2;
    return QString::fromStdU16String(text).toStdString();
}

using Resources = std::map<std::pair<std::string, std::string>, QByteArray>; // (type, name) -> data

// The entries of a compiled .res file: each a header with type and name, then its data, both
// padded to four bytes.
Resources parseRes(const QByteArray &res)
{
    Resources found;
    qsizetype at = 0;
    while (at + 8 <= res.size()) {
        const quint32 dataSize = u32(res, at);
        const quint32 headerSize = u32(res, at + 4);
        qsizetype field = at + 8;
        const std::string type = readId(res, field);
        const std::string name = readId(res, field);
        if (type != "#0") // the empty entry that opens every file
            found[{type, name}] = res.mid(at + headerSize, dataSize);
        at = (at + headerSize + dataSize + 3) / 4 * 4;
    }
    return found;
}

// One build's manifest folder: the resource script finds lampiro.manifest on its include path.
QString manifestDir(const std::string &architecture)
{
    return QStringLiteral(LAMPIRO_MANIFESTS "/") + QString::fromStdString(architecture);
}

QByteArray manifest(const std::string &architecture)
{
    return readAll((manifestDir(architecture) + QStringLiteral("/lampiro.manifest")).toLocal8Bit().constData());
}

// The resource script compiled for a build of one architecture.
class WindowsResources : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        // windres preprocesses with the MinGW C compiler, which the resource test does not need:
        // the host preprocessor reads this script just as well.
        QProcess windres;
        windres.start(QStringLiteral(LAMPIRO_WINDRES),
                      {QStringLiteral("--preprocessor=" LAMPIRO_CPP),
                       QStringLiteral("--include-dir=") + manifestDir(GetParam()),
                       QStringLiteral("-i"), QStringLiteral(LAMPIRO_RC), QStringLiteral("-O"),
                       QStringLiteral("res"), QStringLiteral("-o"),
                       out.filePath(QStringLiteral("lampiro.res"))});
        ASSERT_TRUE(windres.waitForFinished(30000));
        ASSERT_EQ(windres.exitCode(), 0) << windres.readAllStandardError().constData();
        QFile res(out.filePath(QStringLiteral("lampiro.res")));
        ASSERT_TRUE(res.open(QIODevice::ReadOnly));
        resources = parseRes(res.readAll());
    }

    const QByteArray *find(const std::string &type, const std::string &name) const
    {
        const auto it = resources.find({type, name});
        return it == resources.end() ? nullptr : &it->second;
    }

    Resources resources;
};

INSTANTIATE_TEST_SUITE_P(, WindowsResources, testing::Values("x86", "amd64"),
                         [](const auto &info) { return info.param; });

TEST_P(WindowsResources, HoldExactlyTheIconAndTheManifest)
{
    std::vector<std::string> kinds;
    for (const auto &entry : resources)
        kinds.push_back(entry.first.first + " " + entry.first.second);
    // RT_ICON (3) with its group (14), and RT_MANIFEST (24) under id 1, the one a program's loader reads.
    EXPECT_EQ(kinds, (std::vector<std::string>{"#14 IDI_ICON1", "#24 #1", "#3 #1"}));
}

TEST_P(WindowsResources, EmbedTheManifestOfTheirArchitectureAsItIs)
{
    const QByteArray *embedded = find("#24", "#1");
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(*embedded, manifest(GetParam()));
}

TEST_P(WindowsResources, EmbedTheOneImageOfTheIconFile)
{
    const QByteArray *group = find("#14", "IDI_ICON1");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 6 + 14);
    EXPECT_EQ(u16(*group, 2), 1) << "an icon, not a cursor";
    ASSERT_EQ(u16(*group, 4), 1) << "images in the group";
    EXPECT_EQ(quint8(group->at(6)), 64);
    EXPECT_EQ(quint8(group->at(7)), 64);
    EXPECT_EQ(quint8(group->at(8)), 0) << "colour count: 0 stands for 256";
    EXPECT_EQ(u16(*group, 12), 8) << "bits per pixel";
    const quint16 imageId = u16(*group, 18);

    const QByteArray ico = readAll(LAMPIRO_ICO);
    ASSERT_GE(ico.size(), 22);
    const QByteArray *image = find("#3", "#" + std::to_string(imageId));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(quint32(image->size()), u32(*group, 14));
    EXPECT_EQ(*image, ico.mid(u32(ico, 18), u32(ico, 14)));
}

// Windows refuses to start a program whose manifest does not parse or names another processor,
// so the XML is read here as the loader would, down to the one dependency and the program's own
// identity, both for the architecture of the build.
TEST_P(WindowsResources, ManifestNamesOnlyTheCommonControlsAndTheProgram)
{
    QXmlStreamReader xml(manifest(GetParam()));
    std::vector<std::string> identities;
    QStringList path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartDocument) {
            EXPECT_EQ(xml.documentEncoding(), QStringLiteral("UTF-8"));
        }
        if (token == QXmlStreamReader::EndElement)
            path.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        path.append(xml.name().toString());
        if (xml.name() != QStringLiteral("assemblyIdentity"))
            continue;
        QStringList attributes;
        for (const QXmlStreamAttribute &a : xml.attributes())
            attributes.append(a.name().toString() + QLatin1Char('=') + a.value().toString());
        attributes.sort();
        identities.push_back((path.join(QLatin1Char('/')) + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')))
                                 .toStdString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const std::string architecture = GetParam();
    EXPECT_EQ(identities,
              (std::vector<std::string>{
                  "assembly/assemblyIdentity name=Lampiro processorArchitecture=" + architecture
                      + " type=win32 version=5.1.0.0",
                  "assembly/dependency/dependentAssembly/assemblyIdentity language=* "
                  "name=Microsoft.Windows.Common-Controls processorArchitecture=" + architecture
                      + " publicKeyToken=6595b64144ccf1df type=win32 version=6.0.0.0",
              }));
}

} // namespace
