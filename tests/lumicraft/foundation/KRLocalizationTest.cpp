/*
 * Checks the lookup of texts by key and the filling of %@ placeholders. The lookup follows
 * QLocale's default, which belongs to the whole process, so a test that needs a certain language
 * holds a Language object for as long as it needs it. A key without a text comes back unchanged,
 * and the first test relies on that to find gaps in the English and Japanese texts.
 */
#include "KRLocalization.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Sets the running language for one test and restores English afterwards.
class Language
{
public:
    explicit Language(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    // Sets en_US, not the locale found at construction, so these objects do not nest: when an
    // inner one ends, English runs even if an outer one had asked for Japanese.
    ~Language() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
};

// Every key the alerts, panels, preferences, consent window and links look up.
const char* const kQuotedKeys[] = {
    "app_full_name",
    "CFBundleDisplayName",
    "language_code",
    "help_lang_code",
    "default_file_name_prefix",
    "ok",
    "cancel",
    "retry",
    "delete",
    "save",
    "no_save",
    "overwrite_save",
    "suppression_basic",
    "error_double_start",
    "error_no_printer_driver",
    "error_system_requirements",
    "error_no_file_memory",
    "error_no_memory",
    "error_unsupported_os",
    "error_abnormal_detection",
    "alert_invalidate_file",
    "alert_invalidate_template",
    "alert_over_limit_image",
    "alert_over_limit_stamp",
    "alert_over_limit_text",
    "alert_over_limit_shape",
    "alert_over_limit_string",
    "alert_over_limit",
    "photo_frame",
    "alert_edit_no_memory",
    "alert_no_printer",
    "alert_save_failed",
    "alert_image_read_failed",
    "alert_change_resolution",
    "alert_non_template_photo",
    "alert_over_limit_photos",
    "alert_cannnot_be_printed",
    "alert_selected_printer_change_failure",
    "alert_read_forbidden_folder",
    "alert_template_copy_error",
    "alert_template_network_disconnect",
    "alert_inculde_unsupport_file",
    "alert_file_not_print",
    "alert_file_not_print_encryption",
    "alert_selected_address_max",
    "alert_convert_savefile",
    "alert_postcode_searchfaile",
    "alert_change_papersource_failure",
    "alert_over_limit_discpreset",
    "alert_convert_discora_data",
    "alert_system_requirements",
    "alert_selected_paper_not_support",
    "alert_selectedmedia_duplex_photo",
    "alert_template_network_error",
    "alert_template_road_error",
    "conf_overwrite",
    "conf_delete_item",
    "conf_delete_page",
    "alert_change_edit_papersize",
    "alert_deleate_address",
    "conf_title_edit_save",
    "conf_airprint_disclabel",
    "conf_delete_template",
    "conf_delete_protruding_item",
    "conf_idcard_quality_selected",
    "conf_saveformat_photo_path",
    "conf_detail_info",
    "conf_saveformat_addition",
    "settings_save_format_photoinclude",
    "settings_save_format_photopath",
    "tips_settings_save_format",
    "usage_situation_survey_1",
    "usage_situation_survey_2",
    "usage_situation_survey_3",
    "usage_situation_survey_4",
    "usage_situation_survey_5",
    "usage_situation_survey_6",
    "usage_situation_survey_7",
    "varnel_policy_url",
    "yes",
    "no",
    "close",
    "usage_situation_survey_title",
    "settings_title",
    "settings_group_edit",
    "settings_photo_auto_placement",
    "settings_show_ruler",
    "settings_grid_line_width",
    "settings_group_date",
    "settings_date_font",
    "settings_date_color",
    "settings_date_edge_color",
    "settings_show_time",
    "settings_group_save",
    "settings_save_format",
    "settings_group_other",
    "settings_template_update_explanation",
    "settings_template_update",
    "settings_usage",
    "information_title",
    "replace",
    "conf_replace_edited_clip_title",
    "conf_replace_edited_clip_message",
    "tool_app_full_name",
    "tool_drop_folder_title",
    "tool_drop_folder_message",
    "save_failed_disk_full",
    "save_failed_folder_not_writable",
    "save_failed_folder_missing",
    "save_failed_photo_unreadable",
    "saved_photos_inside_project",
};

}  // namespace

TEST(KRLocalization, everyQuotedKeyHasATextInEveryLanguage)
{
    for (const char* language : {"en_US", "ja_JP"}) {
        // Made inside the loop, so one language has ended before the next is set.
        Language running(language);
        // The checks below do not stop the test, so one run reports every missing text in both
        // languages.
        for (const char* key : kQuotedKeys) {
            const QString text = KRLocalizedString(QString::fromLatin1(key));
            EXPECT_FALSE(text.isEmpty()) << language << " " << key;
            // A missing key answers itself, so a text equal to its key counts as missing. The text
            // of "ok" may therefore be "OK" but not "ok".
            EXPECT_NE(text, QString::fromLatin1(key)) << language << " " << key;
        }
    }
}

TEST(KRLocalization, picksTheTableOfTheRunningLanguage)
{
    {
        // The inner block ends this object's life early, so that the check after the block runs in
        // English again.
        Language running("ja_JP");
        EXPECT_EQ(KRLocalizedString(QStringLiteral("language_code")), QStringLiteral("JA"));
        // A text outside ASCII, so a table read in the wrong encoding would fail here as well.
        EXPECT_EQ(KRLocalizedString(QStringLiteral("cancel")), QStringLiteral("キャンセル"));
    }
    // Asks for the same key as in the block above and expects another answer, so the lookup must
    // not hold on to the table of the language that ran before.
    EXPECT_EQ(KRLocalizedString(QStringLiteral("language_code")), QStringLiteral("EN"));
    // German is answered with the English text, not with the bare key.
    Language unknown("de_DE");
    EXPECT_EQ(KRLocalizedString(QStringLiteral("cancel")), QStringLiteral("Cancel"));
}

TEST(KRLocalization, missingKeyAnswersTheKeyItself)
{
    EXPECT_EQ(KRLocalizedString(QStringLiteral("no_such_key_anywhere")), QStringLiteral("no_such_key_anywhere"));
    // QString compares null and empty as equal, so either answer passes here.
    EXPECT_EQ(KRLocalizedString(QString()), QString());
}

TEST(KRLocalization, formatFillsPlaceholdersInOrder)
{
    struct Case
    {
        const char* format;
        QStringList arguments;
        const char* expected;
    };
    // Each %@ takes the next argument from the left. When the arguments run out, the remaining
    // placeholders stay as written: "only %@ and %@" with one argument keeps its second %@. An
    // argument without a placeholder is dropped, as "surplus" is.
    const Case cases[] = {
        {"%@\n%@\n%@", {"a", "b", "c"}, "a\nb\nc"},
        {"Use \"%@\" or \"%@\".", {"x", "%@"}, "Use \"x\" or \"%@\"."},  // an argument is never re-scanned
        {"only %@ and %@", {"one"}, "only one and %@"},
        {"none", {"surplus"}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRStringWithFormat(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected)) << c.format;
}
