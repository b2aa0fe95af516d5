// Message boxes answered from a script, each box shown kept for inspection.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "message_box.h"

struct ShownBox {
    std::string text;
    std::string title;
    MessageIcon icon;
    MessageButtons buttons;
};

class ScriptedMessageBox final : public MessageBox {
public:
    explicit ScriptedMessageBox(std::deque<MessageAnswer> answers = {}) : m_answers(std::move(answers)) {}

    MessageAnswer Show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        if (m_answers.empty()) return MessageAnswer::Ok;
        const MessageAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

    std::vector<ShownBox> shown;

private:
    std::deque<MessageAnswer> m_answers;
};
