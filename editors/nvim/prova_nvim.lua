-- Neovim as the server's client, headless: it opens a train description with
-- a planted fault, waits for the diagnostic, asks for a hover and a
-- completion and checks their text.
--   SCENARIO_TOOL=... PROVA_FILE=.../treno.txt PROVA_RIGA=N \
--     nvim --headless -u NONE -c "luafile editors/nvim/prova_nvim.lua"
local here = debug.getinfo(1, "S").source:sub(2):match("(.*/)")
package.path = here .. "?.lua;" .. package.path
require("scenario").setup({ cmd = { os.getenv("SCENARIO_TOOL"), "lsp" } })

local failures, passed = 0, 0
local function check(ok, what)
  io.stdout:write((ok and "ok   " or "FAIL ") .. what .. "\n")
  if ok then passed = passed + 1 else failures = failures + 1 end
end

local riga = tonumber(os.getenv("PROVA_RIGA"))
vim.cmd("edit " .. os.getenv("PROVA_FILE"))
local buf = vim.api.nvim_get_current_buf()

local diags = {}
vim.wait(20000, function()
  diags = vim.diagnostic.get(buf)
  return #diags > 0
end, 50)
local found = nil
for _, d in ipairs(diags) do
  if d.code == "stazione_non_multipla" then found = d end
end
check(found ~= nil, "diagnostic stazione_non_multipla received")
if found then
  check(found.lnum == riga and found.col == 13 and found.end_col == 17,
        string.format("at line %d, columns 13-17 (got %d, %d-%d)", riga, found.lnum, found.col, found.end_col))
  check(found.severity == vim.diagnostic.severity.ERROR, "as an error")
  check(found.message:find("errore 8", 1, true) ~= nil, "message: " .. found.message)
end

local function ask(method, line, character)
  local params = { textDocument = vim.lsp.util.make_text_document_params(buf),
                   position = { line = line, character = character } }
  local replies = vim.lsp.buf_request_sync(buf, method, params, 10000) or {}
  for _, r in pairs(replies) do
    if r.result then return r.result end
  end
  return nil
end

local hover = ask("textDocument/hover", riga, 14)
local text = hover and hover.contents and hover.contents.value or ""
check(text:find("posizione p della stazione", 1, true) ~= nil, "hover names the field")
check(text:find("valore letto: 4320", 1, true) ~= nil, "hover gives the value as read")
check(text:find("km 4.320", 1, true) ~= nil, "hover gives the kilometre")

local items = ask("textDocument/completion", riga + 1, 0) or {}
if items.items then items = items.items end
local labels = {}
for _, i in ipairs(items) do labels[i.label] = i end
check(labels["stazione"] ~= nil, "completion offers stazione")
check(labels["stazione"] and labels["stazione"].insertText:find("${1:posizione p", 1, true) ~= nil,
      "with a snippet of its fields")
check(labels["[segnali]"] ~= nil, "and the section headers")

io.stdout:write(string.format("nvim: %d passed, %d failed\n", passed, failures))
vim.cmd(failures == 0 and "qall!" or "cquit!")
