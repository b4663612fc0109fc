-- Files that scenarios make byte by byte, as a hostile file server would: stored archives, and PNG pictures whose
-- data inflates to as many zeros as wanted.
local files = {}

function files.littleEndian(value, bytes)
    local out = {}
    for i = 1, bytes do
        out[i] = string.char(value % 256)
        value = math.floor(value / 256)
    end
    return table.concat(out)
end

local function bigEndian(value, bytes) return files.littleEndian(value, bytes):reverse() end

local crcTable = {}
for i = 0, 255 do
    local c = i
    for _ = 1, 8 do c = bit.band(c, 1) == 1 and bit.bxor(bit.rshift(c, 1), 0xEDB88320) or bit.rshift(c, 1) end
    crcTable[i] = c
end

function files.crc32(text)
    local crc = 0xFFFFFFFF
    for i = 1, #text do crc = bit.bxor(bit.rshift(crc, 8), crcTable[bit.band(bit.bxor(crc, text:byte(i)), 0xFF)]) end
    crc = bit.bnot(crc)
    return crc < 0 and crc + 2^32 or crc
end

--- A zip archive of {name, data, crc} entries, stored as they are; the checksum is worked out when it is left out.
function files.storedArchive(entries)
    local littleEndian = files.littleEndian
    local parts, directory, offset = {}, {}, 0
    for _, file in ipairs(entries) do
        local name, data, crc = file[1], file[2], file[3] or files.crc32(file[2])
        local common = littleEndian(0, 2) .. littleEndian(0, 2) .. littleEndian(0, 4) .. littleEndian(crc, 4) ..
                           littleEndian(#data, 4) .. littleEndian(#data, 4) .. littleEndian(#name, 2)
        parts[#parts + 1] = "PK\3\4" .. littleEndian(20, 2) .. common .. littleEndian(0, 2) .. name .. data
        directory[#directory + 1] = "PK\1\2" .. littleEndian(20, 2) .. littleEndian(20, 2) .. common ..
                                        littleEndian(0, 2) .. littleEndian(0, 2) .. littleEndian(0, 2) ..
                                        littleEndian(0, 2) .. littleEndian(0, 4) .. littleEndian(offset, 4) .. name
        offset = offset + #parts[#parts]
    end
    local central = table.concat(directory)
    return table.concat(parts) .. central .. "PK\5\6" .. littleEndian(0, 4) .. littleEndian(#entries, 2) ..
               littleEndian(#entries, 2) .. littleEndian(#central, 4) .. littleEndian(offset, 4) .. littleEndian(0, 2)
end

--- A zlib stream of at least `size` zeros, a proper one with its end and checksum: one literal and then matches of
--- 258 bytes, 13 bits each in the fixed codes, so that eight of them fill 13 bytes and the middle is one repetition.
local function zeros(size)
    local bits = {}
    local function value(number, count)
        for i = 0, count - 1 do bits[#bits + 1] = bit.band(bit.rshift(number, i), 1) end
    end
    local function code(number, count)
        for i = count - 1, 0, -1 do bits[#bits + 1] = bit.band(bit.rshift(number, i), 1) end
    end
    local function bytes()
        local out = {}
        for i = 1, #bits, 8 do
            local byte = 0
            for j = 0, 7 do byte = byte + (bits[i + j] or 0) * 2^j end
            out[#out + 1] = string.char(byte)
        end
        return table.concat(out)
    end
    value(0, 1) value(1, 2)            -- a block of fixed codes, not the last
    code(0x30, 8)                      -- the literal 0
    for _ = 1, 16 do code(0xC5, 8) code(0, 5) end -- length 258 at distance 1
    code(0, 7)                         -- the block's end
    value(1, 1) value(1, 2) code(0, 7) -- a last, empty block
    local stream = bytes()
    -- Bytes 3 to 15 hold eight whole matches, in the same place of their bits as the next thirteen bytes.
    local extra = math.max(0, math.ceil((size - 1 - 258 * 16) / (258 * 8)))
    local total = 1 + 258 * (16 + 8 * extra)
    local adler = (total % 65521) * 65536 + 1
    return "\120\1" .. stream:sub(1, 2) .. stream:sub(3, 15):rep(extra + 1) .. stream:sub(16) .. bigEndian(adler, 4)
end

local function chunk(kind, data) return bigEndian(#data, 4) .. kind .. data .. bigEndian(files.crc32(kind .. data), 4) end

--- A PNG of `width` x `height` transparent pixels whose data inflates to `size` bytes, or to just the rows; its data
--- comes in chunks of a mebibyte, the most that a chunk may hold.
function files.png(width, height, size)
    local stream = zeros(math.max(size or 0, height * (1 + 4 * width)))
    local parts = {"\137PNG\r\n\26\n", chunk("IHDR", bigEndian(width, 4) .. bigEndian(height, 4) .. "\8\6\0\0\0")}
    for at = 1, #stream, 2^20 do parts[#parts + 1] = chunk("IDAT", stream:sub(at, at + 2^20 - 1)) end
    parts[#parts + 1] = chunk("IEND", "")
    return table.concat(parts)
end

return files
