/*
 * Saves each variable's state before changing it and restores it on destruction. Scopes naming the
 * same variable must therefore end in reverse order.
 */
#pragma once

#include <QByteArray>

#include <map>
#include <optional>

// Sets the variables for one test (a null value unsets one) and puts the earlier values back.
class EnvironmentScope
{
public:
    explicit EnvironmentScope(const std::map<const char*, QByteArray>& values)
    {
        for (const auto& [name, value] : values) {
            // No value marks a variable that was unset, as distinct from one set but empty, so the
            // destructor knows to unset it again.
            mSaved.emplace(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~EnvironmentScope()
    {
        for (const auto& [name, value] : mSaved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::map<const char*, std::optional<QByteArray>> mSaved;
};
