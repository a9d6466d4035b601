#pragma once

#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QString>
#include <memory>

// Owns the preferences and the database for the length of a test and points
// gPrefs and gPrefsDatabase at them, as the application does; releases them in
// the application's order (the preferences write themselves into the still
// open database first).
class StoreGlobals
{
public:
    // The database at `path`, the default file when empty.
    explicit StoreGlobals(const QString& path = PrefsDatabaseClass::DefaultPath())
        : mPrefs(std::make_unique<GlobalPrefsClass>()),
          mDatabase(std::make_unique<PrefsDatabaseClass>(path))
    {
        gPrefs = mPrefs.get();
        gPrefsDatabase = mDatabase.get();
    }
    ~StoreGlobals()
    {
        ReleasePrefs();
        ReleaseDatabase();
    }
    StoreGlobals(const StoreGlobals&) = delete;
    StoreGlobals& operator=(const StoreGlobals&) = delete;

    void ReleasePrefs()
    {
        gPrefs = nullptr;
        mPrefs.reset();
    }
    void ReleaseDatabase()
    {
        gPrefsDatabase = nullptr;
        mDatabase.reset();
    }

private:
    std::unique_ptr<GlobalPrefsClass> mPrefs;
    std::unique_ptr<PrefsDatabaseClass> mDatabase;
};

// The integer stored under `key` in gPrefsDatabase.
inline int StoredInteger(const QString& key)
{
    return PrefsDatabaseClass::PrefToInteger(gPrefsDatabase->GetPref(key));
}
