/*
 * Converts infix text to postfix tokens with an operator stack, and applies one operator to two
 * numbers. PreOrderToPostOrder sends values straight to the output and holds operators back until
 * ComesFirst, a closing parenthesis or the end of the text releases them.
 */
#include "framework/helpers/calculator.h"

#include <algorithm>
#include <cmath>

namespace rivod {
namespace {

int Priority(char op) {
    return op == '^' ? 2 : op == '+' || op == '-' ? 0 : 1;
}

/// Whether the operator on the stack is applied before the one that has just been read.
bool ComesFirst(char stacked, char read) {
    if (!Calculator::IsOperator(stacked)) return false;
    // At equal priority a left-associative operator releases the stacked one and '^' does not:
    // "8-3-2" gives 8 3 - 2 -, but "2^3^2" gives 2 3 2 ^ ^.
    return Calculator::IsLeftAssoc(read) ? Priority(read) <= Priority(stacked) : Priority(read) < Priority(stacked);
}

}  // namespace

bool Calculator::IsOperator(char c) {
    return IsLeftAssoc(c) || c == '^';
}

bool Calculator::IsLeftAssoc(char c) {
    return std::string_view("+-*/%").find(c) != std::string_view::npos;
}

bool Calculator::IsValue(char c) {
    return c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

bool Calculator::IsExpression(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return IsOperator(c) || IsValue(c); });
}

std::vector<std::string> Calculator::PreOrderToPostOrder(std::string_view expression) {
    std::vector<std::string> tokens;
    std::string stack;
    const auto popWhile = [&](auto condition) {
        for (; !stack.empty() && condition(stack.back()); stack.pop_back()) tokens.emplace_back(1, stack.back());
    };

    // A leading minus becomes a subtraction from zero: "-2+3" gives 0 2 - 3 +.
    if (expression.starts_with('-')) tokens.emplace_back("0");
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (IsValue(c)) {
            // A token starts only where the character before is no value, so "12" is one token and
            // "1 2" is two.
            if (i == 0 || !IsValue(expression[i - 1])) tokens.emplace_back();
            tokens.back() += c;
        } else if (c == ')') {
            popWhile([](char top) { return top != '('; });
            // Drops the matching '(' itself. The stack is empty here when the ')' has no partner,
            // and pop_back would then be undefined.
            if (!stack.empty()) stack.pop_back();
        } else if (c == '(') {
            stack += c;
        } else if (IsOperator(c)) {
            popWhile([c](char top) { return ComesFirst(top, c); });
            stack += c;
        }
    }
    popWhile([](char) { return true; });
    return tokens;
}

double Calculator::Compute(double left, double right, char op) {
    switch (op) {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        case '/': return left / right;
        case '%': return std::fmod(left, right);
        case '^': return std::pow(left, right);
        default: return 0;
    }
}

}  // namespace rivod
