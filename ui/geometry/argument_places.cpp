#include "ui/geometry/argument_places.h"

#include <set>

namespace page_geometry {
namespace {

class ArgumentRowPlaces {
public:
    ArgumentRowPlaces(LeafColumns columns, int box_width) : columns(columns), width(box_width) {}

    int place(int option_x) {
        const int x = is_free(option_x) ? option_x : nearest_free_column(option_x);
        taken.insert(x);
        return x;
    }

private:
    // Free when no box placed so far starts less than a width away; those
    // never overlap one another, so their x alone tell where they stand.
    bool is_free(int x) const {
        const auto next = taken.lower_bound(x - width + 1);
        return next == taken.end() || *next >= x + width;
    }

    int column(int k) const { return columns.first + k * columns.pitch; }

    // Walks outwards from x over the columns on either side of it, the nearer
    // one first; the columns to the right never run out.
    int nearest_free_column(int x) const {
        const int offset = x - columns.first;
        int left = offset < 0 ? -1 : offset / columns.pitch;
        int right = left + 1;
        for (;;) {
            const bool take_right = left < 0 || column(right) - x <= x - column(left);
            const int k = take_right ? right++ : left--;
            if (is_free(column(k))) return column(k);
        }
    }

    const LeafColumns columns;
    const int width;
    std::set<int> taken;
};

}  // namespace

std::vector<int> place_argument_row(const std::vector<int>& option_x, LeafColumns columns, int box_width) {
    ArgumentRowPlaces row(columns, box_width);
    std::vector<int> places;
    places.reserve(option_x.size());
    for (const int x : option_x) places.push_back(row.place(x));
    return places;
}

}  // namespace page_geometry
