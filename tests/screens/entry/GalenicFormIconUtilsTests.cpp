/*
 * Checks the lookup from a galenic form to its icon, and the static helper that puts that icon on
 * an image. The fixture builds a scene with one utils component, steps the host, then registers a
 * differently named texture for each of four forms, so the tests start from a filled table. Icons
 * are compared as shared pointers: a lookup passes only if it returns the very texture that was
 * registered.
 */
#include "screens/entry/GalenicFormIconUtils.hpp"

#include "platform/core/TestHost.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Image.hpp"
#include "substance/Objective.hpp"

#include <gtest/gtest.h>

namespace {

using Quillon::Substance::GalenicForm;

std::shared_ptr<platform::Texture2D> Picture(const char* name) {
    auto picture = std::make_shared<platform::Texture2D>(4, 4);
    picture->name = name;
    return picture;
}

class GalenicFormIconUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            icons = &scene.CreateObject("Icons").AddComponent<GalenicFormIconUtils>();
        });
        // The load callback fills in icons, so it must have run by the end of this step: the
        // SetIcon calls below dereference the pointer.
        host.Step();
        icons->SetIcon(GalenicForm::Tablet, tablet);
        icons->SetIcon(GalenicForm::Gastro_Resistant_Tablet, tabletGr);
        icons->SetIcon(GalenicForm::Suppository, suppository);
        icons->SetIcon(GalenicForm::Intravenous_Injection, injection);
    }

    platform::TestHost host;
    GalenicFormIconUtils* icons = nullptr;
    std::shared_ptr<platform::Texture2D> tablet = Picture("tablet");
    std::shared_ptr<platform::Texture2D> tabletGr = Picture("tablet gr");
    std::shared_ptr<platform::Texture2D> suppository = Picture("suppository");
    std::shared_ptr<platform::Texture2D> injection = Picture("injection");
};

TEST_F(GalenicFormIconUtilsTest, EachFormGetsItsOwnIcon) {
    EXPECT_EQ(icons->GetGalenicFormIcon(GalenicForm::Tablet), tablet);
    EXPECT_EQ(icons->GetGalenicFormIcon(GalenicForm::Gastro_Resistant_Tablet), tabletGr);
    EXPECT_EQ(icons->GetGalenicFormIcon(GalenicForm::Suppository), suppository);
    EXPECT_EQ(icons->GetGalenicFormIcon(GalenicForm::Intravenous_Injection), injection);
}

TEST_F(GalenicFormIconUtilsTest, AFormOutsideTheEnumerationHasNoNameAndNoIcon) {
    // The values -1 and 4 lie just outside the two ends of the range and 12 lies well past it.
    // Each must give a null icon and an empty name.
    for (const int value : {-1, 4, 12}) {
        const auto form = static_cast<GalenicForm>(value);
        EXPECT_EQ(icons->GetGalenicFormIcon(form), nullptr) << value;
        EXPECT_EQ(Quillon::Substance::GalenicFormNameFromEnum::GetNameFromEnum(form), "") << value;
    }
}

TEST_F(GalenicFormIconUtilsTest, SettingAnIconForNoFormIsRefused) {
    // A refusal leaves one error carrying the number of the form. Reading the tablet back shows
    // that the stray picture did not replace it.
    icons->SetIcon(static_cast<GalenicForm>(4), Picture("stray"));
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "GalenicFormIconUtils: no icon for galenic form 4");
    EXPECT_EQ(icons->GetGalenicFormIcon(GalenicForm::Tablet), tablet);
}

TEST_F(GalenicFormIconUtilsTest, ShowIconPutsTheFormsIconOnTheImageAndClearsItWithoutUtils) {
    auto& image = host.GetScene().CreateObject("Icon").AddComponent<platform::Image>();
    GalenicFormIconUtils::ShowIcon(host.GetScene(), image, GalenicForm::Suppository);
    EXPECT_EQ(image.sprite, suppository);
    // A form without an icon must overwrite the suppository picture with null, or the image would
    // go on showing the previous form.
    GalenicFormIconUtils::ShowIcon(host.GetScene(), image, static_cast<GalenicForm>(4));
    EXPECT_EQ(image.sprite, nullptr);

    // The image gets a picture first, so that the null below proves it was cleared. An inactive
    // utils object counts as absent, and that is not logged as an error.
    image.sprite = tablet;
    icons->Object().SetActive(false);
    GalenicFormIconUtils::ShowIcon(host.GetScene(), image, GalenicForm::Suppository);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(host.ErrorLog().empty());
}

TEST_F(GalenicFormIconUtilsTest, ATemplateCopySharesThePictures) {
    auto& copy = host.GetScene().Instantiate(*icons);
    EXPECT_NE(&copy, icons);
    EXPECT_EQ(copy.GetGalenicFormIcon(GalenicForm::Suppository), suppository);
    // The copy answers lookups by itself, but a search of the scene still finds the original
    // first.
    EXPECT_EQ(host.GetScene().FindFirst<GalenicFormIconUtils>(), icons);
}

} // namespace
