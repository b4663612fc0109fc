#pragma once

#include <vector>

namespace rivod {

/// The zones on which the player has logged in on this device, oldest first. They are read from the preferences once.
class LoginRecord {
public:
    struct Data {
        int zone = 0;
        int level = 0;
    };

    static const std::vector<Data>& GetAll();
    /// Null when there is none. Good until the next Add or Load.
    static const Data* Get(int zone);
    /// Takes the place of the zone's record, if it has one, and saves.
    static void Add(Data data);

    static void Save();
    /// A fault in the stored text is logged, and the records before it are kept.
    static void Load();
};

}  // namespace rivod
