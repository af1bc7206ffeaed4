/*
 * Shows a Parameter owned by the row as type, target, value and unit controls side by side.
 * type_indexes_ and unit_indexes_ map each choice entry back to its table index, since only some
 * table rows are offered. A new type refills the units, shows the value again and updates which
 * controls are visible; a new unit first takes over a value typed in the field.
 */
#include "ui/dialogs/quantity_row.h"

#include <algorithm>
#include <cmath>

#include "core/quantity/parameter.h"
#include "ui/glue/number_input.h"
#include "ui/glue/text_conversion.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_text_box.h"

namespace dialogs {
namespace {

// For this type index, update_visibility hides the target, value and unit controls.
constexpr uint32_t functional_type = 0;
constexpr int gap = 5;
// Of the row's width less 15: the type choice, and each of the three others.
constexpr double type_share = 0.4;
constexpr double part_share = 0.2;

// The types offered for a quantity of type: the active rows of the table and
// its own; with their indexes.
std::vector<uint32_t> offered_types(uint32_t type) {
    std::vector<uint32_t> indexes;
    const std::vector<PossPar*> table = Parameter::get_poss_parameters();
    // The quantity's own type is kept even when inactive, so its entry can always be selected.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]->is_active() || i == type) indexes.push_back(static_cast<uint32_t>(i));
    return indexes;
}

// The row width at which a choice taking share of it is width wide.
int row_width_for(int width, double share) { return static_cast<int>(std::ceil(width / share)) + 15; }

// Entries with the index behind each: the active rows of the table, and the
// parameter's own row even when it is no longer active.
template <class Index>
int entry_of(const std::vector<Index>& indexes, Index wanted) {
    for (size_t i = 0; i < indexes.size(); ++i)
        if (indexes[i] == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace

QuantityRow::QuantityRow(QWidget* parent, int x, int y, int width, uint32_t type, double value, uint16_t unit,
                         uint16_t target)
    : QObject(parent), parameter_(std::make_unique<Parameter>(nullptr, type, value, unit, target, 100)) {
    // The 15 taken off are the three 5-pixel gaps; with width 215, w is 200, the type choice is 80
    // wide and each other control 40.
    const int w = width - 15;
    const int type_width = static_cast<int>(type_share * w);
    const int part_width = static_cast<int>(part_share * w);

    std::vector<std::string> type_names;
    const std::vector<PossPar*> table = Parameter::get_poss_parameters();
    type_indexes_ = offered_types(parameter_->get_type_int());
    for (const uint32_t i : type_indexes_) type_names.push_back(table[i]->name);
    type_ = new toolkit::AppComboBox(parent, x, y, type_width, type_names,
                                     entry_of(type_indexes_, parameter_->get_type_int()));
    int next_x = x + type_width + gap;
    target_ = new toolkit::AppComboBox(parent, next_x, y, part_width, Parameter::get_target_symbols(),
                                       parameter_->get_target_int());
    next_x += part_width + gap;
    value_ = new toolkit::AppTextBox(parent, std::string(), next_x, y, part_width);
    next_x += part_width + gap;
    // Starts empty: its entries depend on the type and are set by fill_unit_choice.
    unit_ = new toolkit::AppComboBox(parent, next_x, y, part_width, {}, -1);
    fill_unit_choice();
    show_value();
    update_visibility();

    // Connected only after the controls are set up, so their initial selections run none of the
    // handlers.
    connect(type_, &toolkit::AppComboBox::selectedIndexChanged, this, &QuantityRow::choose_type);
    connect(target_, &toolkit::AppComboBox::selectedIndexChanged, this, &QuantityRow::choose_target);
    connect(unit_, &toolkit::AppComboBox::selectedIndexChanged, this, &QuantityRow::choose_unit);
}

QuantityRow::~QuantityRow() = default;

int QuantityRow::width_showing_whole(uint32_t type) {
    std::vector<std::string> names;
    std::vector<std::string> symbols;
    const std::vector<PossPar*> table = Parameter::get_poss_parameters();
    // Unit symbols of every offered type are pooled, since a type change may show any of them. A
    // type list needing 120 gives ceil(120 / 0.4) + 15 = 315.
    for (const uint32_t i : offered_types(type)) {
        names.push_back(table[i]->name);
        symbols.insert(symbols.end(), table[i]->unit_symbols.begin(), table[i]->unit_symbols.end());
    }
    using toolkit::AppComboBox;
    return std::max({row_width_for(AppComboBox::width_showing_whole(names), type_share),
                     row_width_for(AppComboBox::width_showing_whole(Parameter::get_target_symbols()), part_share),
                     row_width_for(AppComboBox::width_showing_whole(symbols), part_share)});
}

int QuantityRow::height() const { return value_->height(); }

void QuantityRow::fill_unit_choice() {
    const PossPar* row = Parameter::get_poss_parameters().at(parameter_->get_type_int());
    std::vector<std::string> symbols;
    unit_indexes_.clear();
    for (size_t i = 0; i < row->unit_count(); ++i) {
        // Active units plus the current one; unit_indexes_ stays parallel to the entries.
        if (!row->unit_is_active[i] && i != parameter_->get_unit_int()) continue;
        symbols.push_back(row->unit_symbols[i]);
        unit_indexes_.push_back(static_cast<uint16_t>(i));
    }
    unit_->set_items(symbols, entry_of(unit_indexes_, parameter_->get_unit_int()));
}

void QuantityRow::show_value() {
    // Remembered so take_changed_value can tell a typed edit from the text shown here.
    shown_value_ = glue::double_to_ui(parameter_->get_value());
    value_->set_text(shown_value_);
}

void QuantityRow::update_visibility() {
    const bool functional = parameter_->get_type_int() == functional_type;
    target_->setVisible(!functional);
    const bool with_value = !functional && !parameter_->is_min_max();
    value_->setVisible(with_value);
    unit_->setVisible(with_value);
}

void QuantityRow::choose_type(int entry) {
    if (entry < 0 || entry >= static_cast<int>(type_indexes_.size())) return;
    parameter_->set_type(type_indexes_[static_cast<size_t>(entry)], true);
    // The units belong to the type, so they are refilled, and the value is shown as the parameter
    // now holds it.
    fill_unit_choice();
    show_value();
    update_visibility();
}

void QuantityRow::choose_target(int entry) {
    if (entry < 0) return;
    parameter_->set_target_type(static_cast<uint16_t>(entry), true);
    if (!parameter_->is_min_max()) fill_unit_choice();
    update_visibility();
}

void QuantityRow::take_changed_value() {
    const std::optional<double> typed = glue::parse_decimal(value_->text());
    // Parsed values are compared, not texts, so a field left as shown never replaces the
    // parameter's value with the one read back from its shown text.
    if (typed && typed != glue::parse_decimal(shown_value_)) parameter_->set_value(*typed, true);
}

void QuantityRow::choose_unit(int entry) {
    if (entry < 0 || entry >= static_cast<int>(unit_indexes_.size())) return;
    // A value typed in the old unit is stored before the unit changes; the value is then shown as
    // the parameter holds it in the new unit.
    take_changed_value();
    parameter_->set_unit(unit_indexes_[static_cast<size_t>(entry)]);
    show_value();
}

bool QuantityRow::take_typed_value() {
    const std::optional<double> typed = glue::parse_decimal(value_->text());
    if (!typed) {
        show_value();
        return false;
    }
    take_changed_value();
    // The typed text becomes the shown one, so the field keeps it and a later take_changed_value
    // sees it as unchanged.
    shown_value_ = value_->text();
    return true;
}

bool QuantityRow::accept_typed_value() {
    if (!glue::parse_decimal(value_->text())) {
        show_value();
        value_->setFocus();
        return false;
    }
    take_changed_value();
    return true;
}

}  // namespace dialogs
