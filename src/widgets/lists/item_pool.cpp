/*
 * Lends a list its item objects from a pool that the pool module registers by name. Open keeps the
 * name, template, count and content because Take may need them again: when the module no longer
 * holds this pool under its name, Take has it created anew before spawning. Recycle gives back one
 * item, RecycleAll whatever the pool has out, and after Close, Take gives nothing until the next
 * Open.
 */
#include "widgets/lists/item_pool.h"

#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"

namespace rivod {
namespace {

std::shared_ptr<GameBase::PoolModule> Pools() {
    return HostFramework::GameManager::Module<GameBase::PoolModule>();
}

}  // namespace

void ItemPool::Open(std::string name, engine::Handle<engine::SceneObject> prefab, int initialCount,
                    engine::Handle<engine::Transform> content) {
    if (IsOpen()) return;
    m_name = std::move(name);
    m_templateName = prefab->Name();
    m_prefab = prefab;
    m_content = content;
    m_initialCount = initialCount;
    FetchPool();
}

void ItemPool::OpenFor(const engine::Component& list, engine::Handle<engine::SceneObject> prefab,
                       engine::Handle<engine::Transform> content) {
    Open(prefab->Name() + std::to_string(list.InstanceId()), prefab, kInitialItems, content);
}

void ItemPool::Close() {
    // A pool registered later under the same name is not this one and survives the call.
    if (IsCurrent()) Pools()->Clear(false, m_name);
    m_pool.reset();
}

bool ItemPool::IsCurrent() const {
    const auto pools = Pools();
    const GameBase::PoolModule::Pool* registered = pools ? pools->GetPools().Find(m_name) : nullptr;
    return registered && *registered == m_pool;
}

void ItemPool::FetchPool() {
    const auto pools = Pools();
    if (!pools) throw base::Error("the list of {0} needs the pool module", m_templateName);
    m_pool = pools->CreatePool(m_name, m_prefab, m_initialCount, false, m_content->Object());
}

ItemPool::Item ItemPool::Take() {
    if (!IsOpen() || !m_prefab || !m_content) return {};
    if (!IsCurrent()) FetchPool();
    // This copy keeps the pool alive to the end of the method, even if spawning leads to a Close.
    const auto pool = m_pool;
    const engine::Handle<engine::SceneObject> object = pool->Spawn();
    if (!object) return {};

    // A shared pool keeps its instances under the content of the list that made it.
    engine::Transform& transform = *object->GetTransform();
    if (transform.Parent() != m_content) transform.SetParent(m_content, false);
    transform.SetLocalScale(engine::Vector3::One());
    transform.SetLocalPosition({});

    const Item item = object->GetOrAddComponent<GameBase::PoolCtrl>();
    // The function comes from the pool that spawned the item, so a later change of m_pool does not
    // redirect the release.
    item->SetReleaseFunc(pool->UnSpawnFunc());
    item->Initialize(false);
    return item;
}

ItemPool::Item ItemPool::TakeNumbered(int index) {
    const Item item = Take();
    if (item) item->Object()->SetName(m_templateName + std::to_string(index));
    return item;
}

void ItemPool::Recycle(Item& item) const {
    // The handle is emptied first, so code that runs during the release already finds it empty.
    const Item released = std::exchange(item, {});
    if (!released) return;
    released->Object()->SetName(m_templateName);
    released->Release();
}

void ItemPool::RecycleAll() const {
    if (const auto pool = m_pool) pool->UnSpawnAll();
}

}  // namespace rivod
