-- The members of host lists and dictionaries that can be built on the few that the host supplies. Positions count from
-- 0, and every step is checked, so a callback may change the list that is being walked.
local helpers = ...
local callback, type, ipairs, sort = helpers.ToListCallback, type, ipairs, table.sort
local List, Dictionary = System.Array, System.Collections.Generic.Dictionary

function List:RemoveAt(position) self:RemoveRange(position, 1) end
function List:Clear() self:RemoveRange(0, self.Count) end
function List:Contains(value) return self:IndexOf(value) >= 0 end

function List:ToTable()
    local entries = {}
    for i = 1, self.Count do entries[i] = self[i - 1] end
    return entries
end

function List:AddRange(entries)
    for _, value in ipairs(type(entries) == "table" and entries or entries:ToTable()) do self:Add(value) end
end

function List:IndexOf(value)
    for i = 0, self.Count - 1 do
        if self[i] == value then return i end
    end
    return -1
end

function List:Remove(value)
    local position = self:IndexOf(value)
    if position >= 0 then self:RemoveAt(position) end
    return position >= 0
end

function List:Reverse()
    local last = self.Count - 1
    for i = 0, (last - 1) / 2 do self[i], self[last - i] = self[last - i], self[i] end
end

-- The first position from `from` to `to` for which the predicate gives `wanted`, else -1.
local function search(list, predicate, wanted, from, to, step)
    predicate = callback(list, "predicate", predicate)
    for i = from, to, step do
        if predicate(list[i]) == wanted then return i end
    end
    return -1
end

local function entryAt(list, position)
    if position >= 0 then return list[position] end
    return nil
end

function List:FindIndex(predicate) return search(self, predicate, true, 0, self.Count - 1, 1) end
function List:FindLastIndex(predicate) return search(self, predicate, true, self.Count - 1, 0, -1) end
function List:Find(predicate) return entryAt(self, self:FindIndex(predicate)) end
function List:FindLast(predicate) return entryAt(self, self:FindLastIndex(predicate)) end
function List:Exists(predicate) return self:FindIndex(predicate) >= 0 end
function List:TrueForAll(predicate) return search(self, predicate, false, 0, self.Count - 1, 1) < 0 end

-- Keeps the entries for which the predicate gives `wanted`, and gives the number of the others.
local function keep(list, predicate, wanted)
    predicate = callback(list, "predicate", predicate)
    local count, kept = list.Count, 0
    for i = 0, count - 1 do
        local entry = list[i]
        if predicate(entry) == wanted then list[kept], kept = entry, kept + 1 end
    end
    list:RemoveRange(kept, count - kept)
    return count - kept
end

function List:RemoveAll(predicate) return keep(self, predicate, false) end

function List:FindAll(predicate)
    local found = self:ToArray()
    keep(found, predicate, true)
    return found
end

function List:ForEach(action)
    action = callback(self, "action", action)
    for i = 0, self.Count - 1 do action(self[i]) end
end

function List:Sort(comparison)
    local entries, compare = self:ToTable(), comparison and callback(self, "comparison", comparison)
    sort(entries, compare and function(a, b) return compare(a, b) < 0 end)
    for i, entry in ipairs(entries) do self[i - 1] = entry end
end

function Dictionary:ContainsKey(key) return (self:TryGetValue(key)) end

function Dictionary:Add(key, value)
    if self:ContainsKey(key) then error("the dictionary already has the key " .. tostring(key), 2) end
    self:Set(key, value)
end

function Dictionary:ToTable()
    local entries = {}
    for _, key in ipairs(self:GetKeys():ToTable()) do entries[key] = select(2, self:TryGetValue(key)) end
    return entries
end
