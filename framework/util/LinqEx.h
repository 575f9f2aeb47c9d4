/*
 * Answers simple questions about a range, such as its first match, best key or sum. The public
 * templates share the helpers in detail: BestKey serves both Max and Min, and the pointer
 * overloads check their source and then forward to the reference ones. Elements and keys are
 * returned by value, so a result does not depend on the range living on.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>

#include "runtime/core/Error.h"

// Queries that walk a sequence once and answer a default value where there is nothing to answer.
namespace lark::LinqEx {

namespace detail {

// References and const are stripped, so a selector that returns a reference to a const int yields
// a plain int that can be stored and summed.
template <class Range, class Selector>
using Selected = std::remove_cvref_t<
    std::invoke_result_t<Selector&, std::ranges::range_reference_t<const Range>>>;

// Lambdas and other callables land here, having no empty state to test. A std::function picks the
// more specialised overload below, which throws on an empty one even if the sequence has no
// elements.
template <class Predicate>
void RequirePredicate(const Predicate&) {}
template <class Signature>
void RequirePredicate(const std::function<Signature>& predicate) {
    if (!predicate) throw rt::Error("predicate is null");
}

template <class Range>
const Range& RequireSource(const Range* source) {
    if (!source) throw rt::Error("source is null");
    return *source;
}

// The optional tells "no key yet" from a key of zero: for Max, keys -5 and -2 give -2, where a
// start from 0 would give 0. Among equal keys the first stays, because `better` is strict. An
// empty range gives a value-initialised key, 0 for numbers.
template <class Range, class Selector, class Better>
Selected<Range, Selector> BestKey(const Range& source, Selector selector, Better better) {
    std::optional<Selected<Range, Selector>> best;
    for (const auto& element : source) {
        auto key = std::invoke(selector, element);
        if (!best || better(key, *best)) best = std::move(key);
    }
    return best.value_or(Selected<Range, Selector>{});
}

// The default predicate, which turns "first match" into "first element".
struct Always {
    bool operator()(const auto&) const { return true; }
};

}  // namespace detail

template <std::ranges::range Range, class Predicate>
bool Any(const Range& source, Predicate predicate) {
    return std::ranges::any_of(source, predicate);
}

// A default value can mean "not found" or a match that equals the default; use Any where the
// difference matters. Unlike FirstOrDefault, this does not check for an empty std::function.
template <std::ranges::range Range, class Predicate>
std::ranges::range_value_t<Range> GetAny(const Range& source, Predicate predicate) {
    const auto found = std::ranges::find_if(source, predicate);
    return found != std::ranges::end(source) ? *found : std::ranges::range_value_t<Range>{};
}

template <std::ranges::range Range, class Predicate = detail::Always>
std::ranges::range_value_t<Range> FirstOrDefault(const Range& source, Predicate predicate = {}) {
    detail::RequirePredicate(predicate);
    return GetAny(source, predicate);
}

template <std::ranges::range Range, class Predicate = detail::Always>
std::ranges::range_value_t<Range> LastOrDefault(const Range& source, Predicate predicate = {}) {
    detail::RequirePredicate(predicate);
    const auto end = std::ranges::end(source);
    // The end iterator stands for "no match yet". Each match overwrites it, so the whole range is
    // walked forwards, and ranges that cannot be walked backwards work too. Iterator and end must
    // have the same type for this.
    auto last = end;
    for (auto it = std::ranges::begin(source); it != end; ++it) {
        if (std::invoke(predicate, *it)) last = it;
    }
    return last != end ? *last : std::ranges::range_value_t<Range>{};
}

// The same for a sequence that may be missing, which throws rt::Error.
template <std::ranges::range Range, class Predicate = detail::Always>
auto FirstOrDefault(const Range* source, Predicate predicate = {}) {
    return FirstOrDefault(detail::RequireSource(source), predicate);
}
template <std::ranges::range Range, class Predicate = detail::Always>
auto LastOrDefault(const Range* source, Predicate predicate = {}) {
    return LastOrDefault(detail::RequireSource(source), predicate);
}

// The best key, not the element that has it.
template <std::ranges::range Range, class Selector>
auto Max(const Range& source, Selector selector) {
    return detail::BestKey(source, selector, std::greater<>{});
}
template <std::ranges::range Range, class Selector>
auto Min(const Range& source, Selector selector) {
    return detail::BestKey(source, selector, std::less<>{});
}

// Adds up in the selector's own type, so int keys are limited to the range of int; select a wider
// type for large totals.
template <std::ranges::range Range, class Selector>
auto Sum(const Range& source, Selector selector) {
    detail::Selected<Range, Selector> sum{};
    for (const auto& element : source) sum += std::invoke(selector, element);
    return sum;
}

// Not a number for an empty sequence.
template <std::ranges::range Range, class Selector>
auto Average(const Range& source, Selector selector) {
    using Number = detail::Selected<Range, Selector>;
    // Integers would lose the fraction, with keys 1 and 2 giving 1 instead of 1.5, and would
    // divide by zero on an empty range, where floating point gives 0/0.
    static_assert(std::is_floating_point_v<Number>);
    return Sum(source, selector) / static_cast<Number>(std::ranges::distance(source));
}

}  // namespace lark::LinqEx
