// The developer toolbox: text helpers, curves, their debug lines and geometry, scene searches,
// placement and shader resets, file digests and deletion, AES and Base64, the object files under a
// configured key, the public address query and the camera letterbox.
#include "foundation/DevelopeCommon/DevCommon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/HttpFake.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/FileUtil.h"
#include "foundation/DevelopeCommon/MultiResolution.h"

namespace DevelopeCommon {

// A small record with a hand-written XML form, for the object file helpers.
struct Score {
    std::string name;
    int value = 0;
};

// The specialization has to stand in DevelopeCommon itself, outside the unnamed namespace below,
// to belong to the template that the object file helpers use.
template <>
struct XmlSerializer<Score> {
    static std::string Write(const Score& s) {
        return "<Score><name>" + s.name + "</name><value>" + std::to_string(s.value) + "</value></Score>";
    }
    static std::optional<Score> Read(std::string_view xml) {
        // Cuts out the text between two tags. For a record named "vault", "<name>" is found at 7
        // and "</name>" at 18, so 18 - 7 - 6 = 5 characters are taken from position 13.
        const auto between = [&](std::string_view open,
                                 std::string_view close) -> std::optional<std::string> {
            const size_t a = xml.find(open);
            const size_t b = xml.find(close);
            // Without the b < a check, closing tags ahead of the opening ones would make the
            // unsigned length wrap around to a huge number.
            if (a == std::string_view::npos || b == std::string_view::npos || b < a) return std::nullopt;
            return std::string(xml.substr(a + open.size(), b - a - open.size()));
        };
        const auto name = between("<name>", "</name>");
        const auto value = between("<value>", "</value>");
        // A record is only built when both tags are found; otherwise the caller gets nullopt.
        if (!name || !value) return std::nullopt;
        return Score{*name, std::stoi(*value)};
    }
};

namespace {

// Binary mode keeps line ends from being translated, so a digest is taken over exactly the given
// bytes. The temporary stream closes at the end of the statement, and the file is complete on
// return.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DevCommonTextTest, DigitsIndexesBlanksAndHangul) {
    EXPECT_EQ(DevCommon::GetIndexString(7), "07");
    EXPECT_EQ(DevCommon::GetIndexString(12), "12");
    // The zero goes in front of the sign, not between sign and digit.
    EXPECT_EQ(DevCommon::GetIndexString(-3), "0-3");
    // The digits are joined across the letters between them, so 1 and 2 give 12. A text without
    // digits gives 0, not an error.
    EXPECT_EQ(DevCommon::ParseDigit("a1b2"), 12);
    EXPECT_EQ(DevCommon::ParseDigit("none"), 0);
    EXPECT_EQ(DevCommon::ExtractOnlyChar("a1b2"), "ab");
    EXPECT_EQ(DevCommon::ExtractOnlyDigit("a1b2"), "12");
    // The input mixes real line breaks with a written-out backslash and n between e and f. Both
    // kinds are removed.
    EXPECT_EQ(DevCommon::RemoveSpace(" a b\r\nc\rd\ne\\nf"), "abcdef");
    // The C++ literal stands for two backslashes followed by n. The three characters together
    // become one real line feed.
    EXPECT_EQ(DevCommon::CarrigeReturn("one\\\\ntwo"), "one\ntwo");
    EXPECT_TRUE(DevCommon::IsHangul("abc \xea\xb0\x80"));   // U+AC00
    EXPECT_TRUE(DevCommon::IsHangul("\xe3\x84\xb1"));       // U+3131, a compatibility letter
    EXPECT_FALSE(DevCommon::IsHangul("abc \xe3\x81\x82"));  // a kana
    EXPECT_FALSE(DevCommon::IsHangul(""));
    EXPECT_EQ(DevCommon::UTF8ByteArrayToString(DevCommon::StringToUTF8ByteArray("\xea\xb0\x80!")),
              "\xea\xb0\x80!");
    // Channels are divided by 255, so 51 becomes 0.2, and alpha is set to fully opaque.
    const engine::Color color = DevCommon::GetRGBColor(255, 0, 51);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.b, 0.2f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
}

TEST(DevCommonTextTest, RelativePaths) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // The first path is taken as a folder with or without a trailing slash: from /a/b, one step up
    // reaches /a, then c/d.txt follows. Backslashes come back as slashes and %20 as a blank. A
    // target with another scheme is returned unchanged, as is the target when the start is empty.
    const std::vector<Case> cases{
        {"/a/b", "/a/c/d.txt", "../c/d.txt"},
        {"/a/b/", "/a/b/c/d.txt", "c/d.txt"},
        {"C:\\game\\Assets", "C:\\game\\Assets\\Sprites\\x.png", "Sprites/x.png"},
        {"/a/b", "/a/my%20file.txt", "../my file.txt"},
        {"", "/a/b", "/a/b"},
        {"/a", "", ""},
        {"/a/b", "https://host/x", "https://host/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(DevCommon::RelativePath(c.from, c.to), c.expected);
    }
}

TEST(DevCommonGeometryTest, CurvesPassThroughTheirEndsAndTheHelpersFollowTheirFormulas) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 1}};
    // The generator adds one control point before the path and one after it, so 4 points become 6.
    EXPECT_EQ(DevCommon::PathControlPointGenerator(path).size(), 6u);
    // A position below 0 is clamped to the start instead of running out along the curve.
    for (float t : {-0.5f, 0.0f})
        EXPECT_EQ(DevCommon::PointInCurve(path, t), path.front());
    const glm::vec3 end = DevCommon::PointInCurve(path, 1.0f);
    EXPECT_NEAR(glm::distance(end, path.back()), 0.0f, 1e-5f);
    // A curve through its own points: the middle path point is reached at its section boundary.
    EXPECT_NEAR(glm::distance(DevCommon::PointInCurve(path, 1.0f / 3.0f), path[1]), 0.0f, 1e-5f);

    const std::vector<glm::vec3> closed{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const std::vector<glm::vec3> pts = DevCommon::PathControlPointGenerator(closed);
    // In a closed path the added points come from the other side of the seam. With 6 points, the
    // first equals pts[3], the last real point before the repeated start, and the last equals
    // pts[2], the first one after the start.
    EXPECT_EQ(pts.front(), pts[pts.size() - 3]);
    EXPECT_EQ(pts.back(), pts[2]);

    EXPECT_EQ(DevCommon::GetBezier({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, -1.0f), glm::vec3(0, 0, 0));
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 1 =
    // 0.5.
    const glm::vec3 mid = DevCommon::GetBezier({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.5f);
    EXPECT_NEAR(mid.x, 1.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 0.5f, 1e-3f);
    // The angle is in degrees and the vector lies in the xz plane, so 90 degrees points along z.
    // The tolerance is needed because a float cosine of 90 degrees is not exactly 0.
    const glm::vec3 radius = DevCommon::GetRadiusVector(2.0f, 90.0f);
    EXPECT_NEAR(radius.x, 0.0f, 1e-5f);
    EXPECT_NEAR(radius.z, 2.0f, 1e-5f);
    // Start (1, 0, 0), velocity (1, 10, 0), time 2 and gravity 5: x = 1 + 1 * 2 = 3 and y = 10 * 2
    // - 0.5 * 5 * 2 * 2 = 10.
    EXPECT_EQ(DevCommon::GetParabola({1, 0, 0}, {1, 10, 0}, 2.0f, 5.0f), glm::vec3(3, 10, 0));
}

TEST(DevCommonGeometryTest, DrawCurveShowsTwentyJoinedSegmentsPerPointForOneFrame) {
    engine::testing::Harness harness;
    const std::vector<glm::vec3> path{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}};
    DevCommon::DrawCurve(path, engine::Color::Red());
    const auto& lines = engine::DebugLines::Current();
    // Three points times 20 segments. The count goes by points, not by the two sections between
    // them.
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines.front().from, path.front());
    EXPECT_NEAR(glm::distance(lines.back().to, path.back()), 0.0f, 1e-5f);
    // Every segment must start exactly where the one before it ended, so the comparison uses no
    // tolerance.
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].from, lines[i - 1].to) << i;
    EXPECT_EQ(lines[7].color.ToHex(), engine::Color::Red().ToHex());
    harness.StepFrames(1);
    EXPECT_TRUE(engine::DebugLines::Current().empty()) << "debug lines last one frame";
    DevCommon::DrawCurve(std::vector<glm::vec3>{{1, 1, 1}}, engine::Color::Red());
    EXPECT_TRUE(engine::DebugLines::Current().empty()) << "no curve through one point";
}

TEST(DevCommonSceneTest, ResetShaderBindsEveryMaterialUnderTheObjectToTheBuildsShader) {
    engine::testing::Harness harness;
    engine::Object* root = engine::Object::Create("Loaded");
    engine::Object* child = engine::Object::Create("Part", root);
    // Inactive on purpose: the reset has to reach objects that are switched off too.
    child->SetActive(false);
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    // A separate shader object that shares only the name with the registered one. The pointer
    // comparison after the reset therefore shows that the material was bound anew by name.
    sprite->SharedMaterial().shader =
        std::make_shared<const engine::Shader>(engine::Shader::kGreyscale, engine::ShaderEffect::Greyscale);
    auto* plain = root->AddComponent<engine::SpriteRenderer>();
    // A material without a shader has no name to look up and must stay as it is.
    plain->SharedMaterial().shader = nullptr;
    DevCommon::ResetShader(root);
    EXPECT_EQ(sprite->SharedMaterial().shader, engine::Shader::Find(engine::Shader::kGreyscale));
    EXPECT_EQ(plain->SharedMaterial().shader, nullptr);
    // A null root is accepted and does nothing; the test only needs the call to return.
    DevCommon::ResetShader(nullptr);
}

TEST(DevCommonSceneTest, SearchesPlacementAndLayers) {
    engine::testing::Harness harness;
    engine::Object* root = engine::Object::Create("Monster");
    engine::Object* body = engine::Object::Create("Body", root);
    engine::Object* pelvis = engine::Object::Create("Bip001 Pelvis", body);
    engine::Object* head = engine::Object::Create("Bip01_HeadNub", pelvis);
    engine::Object* hidden = engine::Object::Create("Hidden Pelvis Pad", root);
    hidden->SetActive(false);

    EXPECT_EQ(DevCommon::FindHierachyTmByNameEquals(root, "Monster"), root);
    // "Hidden Pelvis Pad" also matches and sits closer to the root, but the branch under Body
    // comes first and is searched to its end before it.
    EXPECT_EQ(DevCommon::FindHierachyTmByNameContains(root, "Pelvis"), pelvis)
        << "depth-first in hierarchy order";
    EXPECT_EQ(DevCommon::FindHierachyTmByNameContains(root, "Pad"), hidden) << "inactive objects count";
    EXPECT_EQ(DevCommon::GetPelvisTransform(root), pelvis);
    EXPECT_EQ(DevCommon::GetHeadTransform(root), head);
    // A bone that is not found gives null, whereas NONE stands for the object passed in.
    EXPECT_EQ(DevCommon::GetBoneTransform(root, BONE_TYPE::HAND_LEFT), nullptr);
    EXPECT_EQ(DevCommon::GetBoneTransform(root, BONE_TYPE::NONE), root);
    EXPECT_EQ(DevCommon::GetChild(root, "Body/Bip001 Pelvis"), pelvis);
    EXPECT_EQ(DevCommon::GetChild(root, "Nothing"), nullptr);

    // The change runs down from Body through its descendants and leaves the parent alone.
    DevCommon::ChangeAllLayers(body, 5);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(head->Layer(), 5);

    // Moves the root away from the origin, so that local and world positions differ in the checks
    // below.
    root->Tf().SetPosition({10, 0, 0});
    DevCommon::AddLocalPos(body, {1, 2, 3});
    // Adds to the position instead of setting it: (1, 2, 3) plus (1, 0, 0) gives (2, 2, 3).
    DevCommon::AddLocalPos(body, {1, 0, 0});
    EXPECT_EQ(body->Tf().LocalPosition(), glm::vec3(2, 2, 3));
    // Sets x in world space. With the root at 10, world x = 0 means a local x of -10.
    DevCommon::X(body, 0.0f);
    EXPECT_EQ(body->Tf().LocalPosition(), glm::vec3(-10, 2, 3));
    // Sets z in local space. The root has z = 0, so the world z is 7 as well.
    DevCommon::LZ(body, 7.0f);
    EXPECT_EQ(body->Tf().Position(), glm::vec3(0, 2, 7));

    auto* camera = DevCommon::CreateObject<engine::Camera>("Eye", head);
    EXPECT_EQ(camera->Owner()->Parent(), head);
    EXPECT_EQ(DevCommon::GetParentComponent<engine::Camera>(camera->Owner()), nullptr)
        << "its own object is skipped";

    // The copy takes the whole branch under Body with it, including the Eye object, which is then
    // looked up inside the copy.
    engine::Object* clone =
        DevCommon::InstantiateFromMemory(body, "Copy", {1, 1, 1}, glm::quat(1, 0, 0, 0), root);
    EXPECT_EQ(clone->Name(), "Copy");
    EXPECT_EQ(clone->Parent(), root);
    EXPECT_EQ(
        DevCommon::GetParentComponent<engine::Camera>(DevCommon::FindHierachyTmByNameEquals(clone, "Eye")),
        nullptr);
}

TEST(DevCommonFileTest, DigestsDeletionAndFolderListings) {
    engine::testing::Harness harness;
    const std::filesystem::path folder = harness.DataDir() / "files";
    std::filesystem::create_directories(folder);
    WriteFile(folder / "abc.txt", "abc");
    // The companion file must stay out of the folder listing and go away together with abc.txt.
    WriteFile(folder / "abc.txt.meta", "meta");
    WriteFile(folder / "b.bin", "");

    // The two helpers give different digests for the same bytes, both in upper-case hex: 32 digits
    // here and 40 from FileHash.
    EXPECT_EQ(DevCommon::GetChecksum(folder / "abc.txt"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(FileUtil::FileHash(folder / "abc.txt"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(FileUtil::FileHash(std::vector<uint8_t>{}), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    // An unreadable file gives nullopt rather than a digest, so a caller can tell it from a file
    // without content.
    EXPECT_EQ(DevCommon::GetChecksum(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(FileUtil::FileHash(folder / "missing.txt"), std::nullopt);

    EXPECT_EQ(DevCommon::GetFileNameArrFromPath(folder), (std::vector<std::string>{"abc.txt", "b.bin"}));
    // A folder that does not exist gives nullopt, not an empty list.
    EXPECT_EQ(DevCommon::GetFileNameArrFromPath(folder / "none"), std::nullopt);

    // Removes the .meta companion as well, but the log line names only the file itself, without
    // its folder.
    EXPECT_TRUE(DevCommon::DeleteFile(folder / "abc.txt"));
    EXPECT_TRUE(harness.LogLines().Contains("Delete File : abc.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "abc.txt.meta"));
    EXPECT_FALSE(DevCommon::DeleteFile(folder / "abc.txt"));
    DevCommon::DeleteFilesInFolder(folder);
    // is_empty throws for a path that does not exist, so this also shows that the folder itself
    // was kept.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    EXPECT_EQ(DevCommon::GetFilePathEntierToAsset("/home/x/Assets/Tables/a.json"), "Assets/Tables/a.json");
    EXPECT_EQ(FileUtil::ConvertToLocalRep("save.dat"), FileUtil::LocalRep() + "/save.dat");
}

TEST(DevCommonCryptoTest, AesRoundTripsAndRefusesBadKeysAndTexts) {
    const std::string key16 = "0123456789abcdef";
    // An all-zero 128-bit key on an empty text: one block of padding (checked with another AES tool).
    EXPECT_EQ(DevCommon::EncryptString(std::string(16, '\0'), ""), "AUPbY+5msM3/n2mRdoAVHg==");
    // 16, 24 and 32 bytes are the three key lengths AES knows. The text starts with a multi-byte
    // character to show that its bytes come back unchanged.
    for (const std::string& key : {key16, std::string(24, 'k'), std::string(32, 'K')}) {
        SCOPED_TRACE(key.size());
        const std::optional<std::string> sealed = DevCommon::EncryptString(key, "\xea\xb0\x80 secret text");
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(DevCommon::DecryptString(key, *sealed), "\xea\xb0\x80 secret text");
    }
    // Bad input is reported as nullopt, not as an exception: a key of 5 bytes, a text that is not
    // Base64, and a text sealed with a different key.
    EXPECT_EQ(DevCommon::EncryptString("short", "x"), std::nullopt);
    EXPECT_EQ(DevCommon::DecryptString(key16, "not base64!"), std::nullopt);
    EXPECT_EQ(DevCommon::DecryptString(key16, *DevCommon::EncryptString(std::string(16, 'z'), "x")),
              std::nullopt);
    EXPECT_EQ(DevCommon::Base64Decode(DevCommon::Base64Encode({1, 2, 3, 4})),
              (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(DevCommonCryptoTest, ObjectFilesNeedAConfiguredKeyAndReportFailures) {
    engine::testing::Harness harness;
    const std::filesystem::path file = harness.DataDir() / "score.dat";
    const Score score{"vault", 42};

    // The key belongs to the class, not to an object, so it outlasts a test. It is replaced here
    // and again at the end, so that this test neither relies on a key set earlier nor leaves its
    // own behind.
    DevCommon::SetObjectKey("");
    EXPECT_EQ(DevCommon::EncryptObject(&score, file), std::nullopt);
    EXPECT_TRUE(harness.LogLines().Contains("Exception : no object key of 32 ASCII characters set"));

    DevCommon::SetObjectKey(std::string(32, 'Q'));
    const std::optional<std::string> sealed = DevCommon::EncryptObject(&score, file);
    ASSERT_TRUE(sealed.has_value());
    const std::optional<Score> back = DevCommon::DecryptObject<Score>(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "vault");
    EXPECT_EQ(back->value, 42);

    DevCommon::SerializeObject(&score, harness.DataDir() / "score.xml");
    EXPECT_EQ(DevCommon::DeserializeObject<Score>(harness.DataDir() / "score.xml")->value, 42);

    // Cleared so that the next log check can only be met by a line written from here on.
    harness.LogLines().Clear();
    EXPECT_EQ(DevCommon::EncryptObject<Score>(nullptr, file), std::nullopt);
    EXPECT_TRUE(harness.LogLines().Contains("pObjectNull : filePath = "));
    // Four Base64 characters carry three bytes, which is less than one 16-byte AES block.
    EXPECT_EQ(DevCommon::DecryptObjectFromString<Score>("AAAA"), std::nullopt);
    EXPECT_EQ(DevCommon::DecryptObject<Score>(harness.DataDir() / "missing.dat"), std::nullopt);
    EXPECT_EQ(DevCommon::DeserializeObject<Score>(file), std::nullopt) << "encrypted text is no XML";
    DevCommon::SetObjectKey("");
}

TEST(DevCommonNetTest, ThePublicAddressIsAnAddressOrNothing) {
    engine::testing::Harness harness;
    // The fake server reads this through a reference, so it must be set before each query. The
    // word "fail" makes it report a failed request instead of a body.
    std::string answer;
    engine::HttpFake http(harness.GetRuntime(), [&](const std::string&) {
        return std::optional<engine::HttpResult>(answer == "fail" ? engine::HttpResult::Failure("timed out")
                                                                  : engine::HttpResult::Success(answer));
    });
    // Replaces the HTTP service for the whole process. It has to be taken out again before http
    // goes out of scope, or later requests would reach a destroyed object.
    engine::Http::SetCurrent(&http);
    struct Case {
        const char* url;
        std::string answer;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"https://echo.example/", "198.51.100.2\n", "198.51.100.2"},
        {"https://echo.example/", "fail", std::nullopt},
        {"https://echo.example/", "<html>error</html>", std::nullopt},
        {"http://echo.example/", "198.51.100.2", std::nullopt},
        {"", "198.51.100.2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.answer);
        DevCommon::SetLocalIpEchoAddress(c.url);
        answer = c.answer;
        // Kept apart from got, because nullopt is a valid answer and could not be told from a
        // callback that never ran.
        bool called = false;
        std::optional<std::string> got;
        DevCommon::GetLocalIPAddress([&](std::optional<std::string> a) {
            called = true;
            got = a;
        });
        EXPECT_FALSE(called) << "never answered inside the call";
        // The callback writes to locals of this loop round, so it has to run before the round
        // ends.
        harness.StepFrames(3);
        EXPECT_TRUE(called);
        EXPECT_EQ(got, c.expected);
    }
    engine::Http::SetCurrent(nullptr);
    DevCommon::SetLocalIpEchoAddress("");
}

TEST(MultiResolutionTest, LetterboxesToTheAspectRatio) {
    struct Case {
        int width, height;
        engine::Rect expected;
    };
    // The full view at 1920x1080 shows a target ratio of 16:9. At 800x600 the picture is 450 high,
    // 0.75 of the view, with 0.125 above and below. At 2400x1080 it is 1920 wide, 0.8 of the view,
    // with 0.1 on each side.
    const std::vector<Case> cases{
        {800, 600, {0.0f, 0.125f, 1.0f, 0.75f}},  // 4:3: bands above and below
        {1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
        {2400, 1080, {0.1f, 0.0f, 0.8f, 1.0f}},  // 20:9: bands left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The view size is an option of the harness, so each case needs a harness of its own.
        engine::testing::HarnessOptions options;
        options.view = engine::ViewOptions{};
        options.view->width = c.width;
        options.view->height = c.height;
        engine::testing::Harness harness(options);
        engine::Object* eye = engine::Object::Create("Camera");
        auto* camera = eye->AddComponent<engine::Camera>();
        // Added after the camera, whose viewport it sets. No frame is stepped before the checks,
        // so the viewport must be right as soon as the component has been added.
        eye->AddComponent<MultiResolution>();
        EXPECT_NEAR(camera->Viewport().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(camera->Viewport().y, c.expected.y, 1e-5f);
        EXPECT_NEAR(camera->Viewport().width, c.expected.width, 1e-5f);
        EXPECT_NEAR(camera->Viewport().height, c.expected.height, 1e-5f);
    }
}

}  // namespace
}  // namespace DevelopeCommon
