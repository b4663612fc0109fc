#pragma once

#include <memory>
#include <string>

namespace rivod {

/// Somebody in the world, by id and name.
class Actor {
public:
    Actor(int id, std::string name) : _id(id), _name(std::move(name)) {}

    int Id() const { return _id; }
    const std::string& Name() const { return _name; }

private:
    int _id;
    std::string _name;
};

/// An actor, or none, as scripts see it.
class LuaActor {
public:
    explicit LuaActor(std::shared_ptr<Actor> actor) : _actor(std::move(actor)) {}

    std::shared_ptr<Actor> GetActor() const { return _actor; }

private:
    std::shared_ptr<Actor> _actor;
};

}  // namespace rivod
