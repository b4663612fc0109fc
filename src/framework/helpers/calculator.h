#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rivod {

/// The pieces of an evaluator for expressions such as "1+2*3" or "a1^2".
class Calculator {
public:
    static bool IsOperator(char c);
    static bool IsLeftAssoc(char c);
    /// Whether it can be part of a number or a name.
    static bool IsValue(char c);
    /// Whether there are only operators and values: no parentheses and no spaces.
    static bool IsExpression(std::string_view text);

    /// The tokens in postfix order. Characters outside the grammar are skipped.
    static std::vector<std::string> PreOrderToPostOrder(std::string_view expression);
    /// 0 for an unknown operator.
    static double Compute(double left, double right, char op);
};

}  // namespace rivod
