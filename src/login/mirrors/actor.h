#pragma once

#include <memory>
#include <string>

namespace rivod {

/// Somebody in the world, by id and name.
class Actor {
public:
    Actor(int id, std::string name) : m_id(id), m_name(std::move(name)) {}

    int Id() const { return m_id; }
    const std::string& Name() const { return m_name; }

private:
    int m_id;
    std::string m_name;
};

/// An actor, or none, as scripts see it.
class LuaActor {
public:
    explicit LuaActor(std::shared_ptr<Actor> actor) : m_actor(std::move(actor)) {}

    std::shared_ptr<Actor> GetActor() const { return m_actor; }

private:
    std::shared_ptr<Actor> m_actor;
};

}  // namespace rivod
