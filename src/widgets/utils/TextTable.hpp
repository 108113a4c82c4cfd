// The learner's texts by key, as read from the content: what a screen shows is looked up here
// rather than written in code. Copies share one table.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class TextTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    TextTable() : _texts(std::make_shared<const Texts>()) {}
    explicit TextTable(Texts texts) : _texts(std::make_shared<const Texts>(std::move(texts))) {}

    // The text of key; a key the table lacks shows as itself between brackets, so that the
    // screen stays readable and the gap visible, and is reported once by name.
    std::string Text(std::string_view key) const;
    // The text of key with {0}, {1}, ... replaced by the arguments in order; a placeholder
    // without an argument stays as written.
    std::string Format(std::string_view key, std::initializer_list<std::string_view> args) const;

    bool Contains(std::string_view key) const { return _texts->contains(key); }

private:
    std::shared_ptr<const Texts> _texts;
};
