-- What the launch has settled, texts fetched from the file server, and a report put on the report server.
local P = Panel.Define("UI_Resources_Panel")

local DOWNLOAD_FAILED_HINT = 701
-- The sample's servers lead this address to their FTP server. Uploads go over TLS.
local REPORT_URL = "ftp://127.0.0.1:7003/report.txt"

function P:OnOpen()
    local facts = Tr("Client %s, scripts %s\nChannel %d\nFile server %s|客户端 %s，脚本 %s\n渠道 %d\n文件服务器 %s")
    self:SetText("Window/Version", facts:format(Client.Version, require "ContentVersion", Client.Channel, Client.FileServerUrl))
    self:OnClick("Window/News", function() self:Download("patch_notes.txt") end)
    self:OnClick("Window/Missing", function() self:Download("missing.txt") end)
    self:OnClick("Window/Report", function() self:Report() end)
end

--- The upload tells nobody when it ends, so the text only says where the report went.
function P:Report()
    local report = ("Client %s, scripts %s, channel %d"):format(Client.Version, require "ContentVersion", Client.Channel)
    FTPTool.UploadStr(REPORT_URL, report)
    self:SetText("Window/Page/Text", Tr("Sent to %s:\n%s|已发送到 %s：\n%s"):format(REPORT_URL, report, REPORT_URL, report))
end

function P:Download(file)
    self:CancelDownload()
    self.download = LuaHelper.GetDownloadManager():HttpDownload(Client.FileServerUrl, file, function(text)
        self:SetText("Window/Page/Text", text)
    end, DOWNLOAD_FAILED_HINT)
end

function P:CancelDownload()
    if self.download then LuaHelper.GetDownloadManager():CloseCallBack(self.download) end
end

P.OnClose = P.CancelDownload
