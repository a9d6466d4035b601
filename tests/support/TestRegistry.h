#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Test classes register themselves with DECKHAVEN_TEST(Class) at the end of their
// source file; the shared main runs every registered class of the program.
namespace TestRegistry {

struct Entry
{
    const char* name;
    std::function<std::unique_ptr<QObject>()> create;
};

inline std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

template <typename T>
struct Registration
{
    explicit Registration(const char* name)
    {
        Entries().push_back({name, [] { return std::make_unique<T>(); }});
    }
};

} // namespace TestRegistry

#define DECKHAVEN_TEST(Class) static TestRegistry::Registration<Class> registration_##Class(#Class);
