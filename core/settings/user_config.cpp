/*
 * Reads and writes the user configuration, which holds colors, the base font size and recent files
 * as XML in a folder under the platform's configuration folder. get_config_file_path finds that
 * folder and creates it. get_config_doc reads and parses the file, showing an error box on
 * failure. import_settings_from_config copies the values into the settings, and
 * export_settings_to_config builds a fresh document and replaces the file only when its text
 * differs. Both directions walk the same color_keys table, so colors are written and read under
 * the same keys in the same order.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "core/constants/gcc.h"
#include "core/platform/platform.h"
#include "core/settings/project_settings.h"
#include "core/settings/read_file.h"
#include "core/settings/replace_file.h"
#include "core/settings/xml_element_text.h"
#include "core/text/number_format.h"
#include "core/text/xml_text.h"

namespace {

using P = ProjectSettings;

// Pairs an element name with the color member it fills; key is a reference, so the string it names
// must outlive the static table.
struct ColorKey {
    const std::string& key;
    RGB_Color ProjectSettings::*field;
};

// In field order, which is the writing order.
const std::array<ColorKey, 30>& color_keys() {
    // Built once on the first call and shared by export and import, so adding a color means adding
    // one entry here.
    static const std::array<ColorKey, 30> keys{{
        {P::SETT_COLORS, &P::box_color_prj},
        {P::SETT_BOX_COLOR_PRJ, &P::box_color_usy},
        {P::SETT_BOX_COLOR_USY, &P::box_color_man},
        {P::SETT_BOX_COLOR_MAN, &P::box_color_dpr},
        {P::SETT_BOX_COLOR_DPR, &P::box_color_req},
        {P::SETT_BOX_COLOR_REQ, &P::box_color_opt_inv},
        {P::SETT_BOX_COLOR_OPT_INV, &P::box_color_opt_val},
        {P::SETT_BOX_COLOR_OPT_VAL, &P::box_color_opt_opt},
        {P::SETT_BOX_COLOR_OPT_OPT, &P::box_color_arg},
        {P::SETT_BOX_COLOR_ARG, &P::box_color_evd},
        {P::SETT_BOX_COLOR_EVD, &P::box_color_par},
        {P::SETT_BOX_COLOR_PAR, &P::txt_color_prj},
        {P::SETT_TXT_COLOR_PRJ, &P::txt_color_usy},
        {P::SETT_TXT_COLOR_USY, &P::txt_color_man},
        {P::SETT_TXT_COLOR_MAN, &P::txt_color_dpr},
        {P::SETT_TXT_COLOR_DPR, &P::txt_color_req},
        {P::SETT_TXT_COLOR_REQ, &P::txt_color_opt_inv},
        {P::SETT_TXT_COLOR_OPT_INV, &P::txt_color_opt_val},
        {P::SETT_TXT_COLOR_OPT_VAL, &P::txt_color_opt_opt},
        {P::SETT_TXT_COLOR_OPT_OPT, &P::txt_color_arg},
        {P::SETT_TXT_COLOR_ARG, &P::txt_color_evd},
        {P::SETT_TXT_COLOR_EVD, &P::txt_color_par},
        {P::SETT_TXT_COLOR_PAR, &P::panel_color},
        {P::SETT_PANEL_COLOR, &P::panel_color_sel},
        {P::SETT_PANEL_COLOR_SEL, &P::panel_text_color},
        {P::SETT_PANEL_TEXT_COLOR, &P::panel_text_color_sel},
        {P::SETT_PANEL_TEXT_COLOR_SEL, &P::box_connect_color},
        {P::SETT_BOX_CONNECT_COLOR, &P::box_border_color},
        {P::SETT_BOX_BORDER_COLOR, &P::button_color},
        {P::SETT_BUTTON_COLOR, &P::btn_border_color},
    }};
    return keys;
}

void show_error_box(const std::string& caption, const std::string& text) {
    platform::services().show_message(platform::MessageKind::Error, caption, text);
}

// Collects pugixml's output in memory so that the file can be replaced in one
// step. pugixml writes a carriage return as it is, which every reader takes
// for a line end; a path may hold one, so it is written as a reference.
struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may call this several times per document; each '\r' is replaced on its own, so
    // "a\rb" becomes "a&#13;b" wherever the chunk boundaries fall.
    void write(const void* data, size_t size) override {
        for (const char c : std::string_view(static_cast<const char*>(data), size)) {
            if (c == '\r')
                text += "&#13;";
            else
                text += c;
        }
    }
};

}  // namespace

std::filesystem::path ProjectSettings::program_config_folder() {
    const std::string config = platform::services().config_folder();
    // An empty platform folder gives an empty path, which every caller here takes to mean there is
    // no configuration location; nothing is created.
    return config.empty() ? std::filesystem::path() : std::filesystem::path(config) / SETT_CONFIG_FOLDER_NAME;
}

std::filesystem::path ProjectSettings::get_user_roaming_path() {
    const std::string config = platform::services().config_folder();
    if (config.empty()) {
        show_error_box("Error", "Failed to retrieve the Roaming AppData path.");
        return {};
    }
    const std::filesystem::path folder = program_config_folder();
    std::error_code created;
    // An error counts only when the folder is still not a directory afterwards.
    std::filesystem::create_directories(folder, created);
    std::error_code ignored;
    if (created && !std::filesystem::is_directory(folder, ignored)) {
        show_error_box("Directory Error",
                       "Failed to create directory:\n" + folder.string() + "\n\nError: " + created.message());
        return {};
    }
    return folder;
}

std::filesystem::path ProjectSettings::get_config_file_path() {
    const std::filesystem::path folder = get_user_roaming_path();
    // The empty path of a failed lookup passes on unchanged, so callers test only for empty.
    return folder.empty() ? folder : folder / SETT_CONFIG_FILE_NAME;
}

pugi::xml_document ProjectSettings::get_config_doc() {
    pugi::xml_document doc;
    const std::filesystem::path path = get_config_file_path();
    if (path.empty()) return doc;
    const settings_io::FileContent file = settings_io::read_regular_file(path);
    // A missing file is not an error: the caller gets an empty document and no message is shown.
    if (file.missing) return doc;
    if (!file.error.empty()) {
        show_error_box("Error", "Failed to read the file:\n" + path.string() + "\n\nError: " + file.error);
        return doc;
    }
    // The parse options leave entities encoded; element_text decodes them when values are read.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(file.content.data(), file.content.size(), xml_reading::parse_options, pugi::encoding_auto);
    if (!parsed) {
        show_error_box("XML Parse Error",
                       "Failed to parse XML file:\n" + path.string() + "\n\nError: " + parsed.description());
        // After reset the caller holds an empty document, so import finds no root and changes
        // nothing.
        doc.reset();
    }
    return doc;
}

// Returns "" when the file already holds these settings or was replaced, and otherwise a message
// that names the failure.
std::string ProjectSettings::export_settings_to_config() const {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");

    pugi::xml_node root = doc.append_child(SETT_ROOT_EL_NAME.c_str());
    add_xml_node(root, GCC::app_version, SETT_VERSION);
    pugi::xml_node colors = root.append_child(SETT_COLOR_GROUP_NAME.c_str());
    for (const ColorKey& entry : color_keys()) add_xml_node(colors, (this->*entry.field).get_rgb_str(), entry.key);
    add_xml_node(root, MyStrF::_intToStringWithLength(font_size, 1), SETT_BASE_FONT_SIZE);
    // No group is written for an empty list, and import then keeps whatever list the settings
    // already hold.
    if (!recent_files.empty()) {
        pugi::xml_node files = root.append_child(SETT_RECENT_FILES_NAME.c_str());
        for (const std::string& file : recent_files) add_xml_node(files, file, SETT_RECENT_FILE_NAME);
    }

    const std::filesystem::path path = get_config_file_path();
    if (path.empty()) return "The user configuration file was not written: its folder is not available.";
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    // Reopening the most recent project changes nothing here: a file that
    // already holds this text is not replaced and flushed to disk again.
    const settings_io::FileContent current = settings_io::read_regular_file(path, writer.text.size());
    // A read error or any difference falls through to the replace.
    if (current.error.empty() && current.content == writer.text) return "";
    const std::string failure = settings_io::replace_file(path, writer.text);
    return failure.empty() ? failure : "The user configuration file was not written.\n" + failure;
}

bool ProjectSettings::import_settings_from_config() {
    const pugi::xml_document doc = get_config_doc();
    // A missing, unreadable or unparsable file, or one with another root element, ends here with
    // false and leaves the settings as they were.
    const pugi::xml_node root = doc.child(SETT_ROOT_EL_NAME.c_str());
    if (!root) return false;

    if (const pugi::xml_node colors = root.child(SETT_COLOR_GROUP_NAME.c_str())) {
        std::string errors;
        for (const ColorKey& entry : color_keys()) {
            RGB_Color color;
            color.set_color(get_xml_node_val(colors, entry.key, errors), errors);
            // Every color is assigned even when its element is missing. A single missing key makes
            // colors_to_default reset all of them after the loop.
            this->*entry.field = color;
        }
        if (!errors.empty()) colors_to_default();
    }

    // A hand-edited size outside the limits could not be drawn.
    const int size = get_xml_node_int(root, SETT_BASE_FONT_SIZE, 14);
    // A missing element gives 14. The clamp runs on int before the cast, so a hand-edited 70000
    // becomes max_font_size instead of wrapping to 4464 in uint16_t.
    font_size = static_cast<uint16_t>(std::clamp<int>(size, min_font_size, max_font_size));

    // The list is replaced only when the group is present; an empty group gives an empty list.
    if (const pugi::xml_node files = root.child(SETT_RECENT_FILES_NAME.c_str()))
        recent_files = get_xml_node_vals_v(files, SETT_RECENT_FILE_NAME);
    return true;
}

void ProjectSettings::add_xml_node(pugi::xml_node parent, const std::string& value, const std::string& name) {
    // An empty value makes no element, so a reader sees it as missing, and for a color that counts
    // as an error.
    if (value.empty()) return;
    parent.append_child(name.c_str()).text().set(MyStrF::xml_clean(value).c_str());
}

std::string ProjectSettings::get_xml_node_val(pugi::xml_node element, const std::string& name, std::string& errors) {
    const pugi::xml_node child = element.child(name.c_str());
    if (!child) {
        // Messages accumulate across calls without separators; import only tests whether any were
        // added.
        errors += "Error: No xml-node found for: " + name;
        return {};
    }
    return xml_reading::element_text(child);
}

std::vector<std::string> ProjectSettings::get_xml_node_vals_v(pugi::xml_node element, const std::string& name) {
    std::vector<std::string> values;
    // Every child with that name is returned in document order, empty ones included.
    for (const pugi::xml_node child : element.children(name.c_str())) values.push_back(xml_reading::element_text(child));
    return values;
}

int ProjectSettings::get_xml_node_int(pugi::xml_node element, const std::string& name, int default_value) {
    const pugi::xml_node child = element.child(name.c_str());
    if (!child) return default_value;
    std::string ignored_errors;
    // Conversion messages are discarded: the caller gets only a number, with default_value handed
    // to the converter.
    return MyStrF::_StringToInt(xml_reading::element_text(child), ignored_errors, default_value);
}
