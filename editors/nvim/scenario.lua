-- Starts `scenario-tool lsp` for the files of a scenario folder and of a
-- run folder: one server per folder. In init.lua:
--   package.path = "/PATH/TO/editors/nvim/?.lua;" .. package.path
--   require("scenario").setup({ cmd = { "/PATH/TO/scenario-tool", "lsp" } })
local M = {}

M.patterns = {
  "linea.txt", "treno.txt", "scheda_treno.txt", "rallentamenti.txt", "note.txt", "identita.txt",
  "*_linea.txt", "*-.txt", "*_scheda_treno.txt", "*_rallentamenti.txt", "*_note.txt",
}

function M.setup(opts)
  opts = opts or {}
  local cmd = opts.cmd or { "scenario-tool", "lsp" }
  local clients = {}
  vim.api.nvim_create_autocmd({ "BufReadPost", "BufNewFile" }, {
    pattern = M.patterns,
    callback = function(args)
      local root = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(args.buf), ":p:h")
      if not clients[root] or vim.lsp.client_is_stopped(clients[root]) then
        clients[root] = vim.lsp.start_client({ name = "scenario", cmd = cmd, root_dir = root })
      end
      vim.lsp.buf_attach_client(args.buf, clients[root])
      vim.bo[args.buf].omnifunc = "v:lua.vim.lsp.omnifunc"
      vim.keymap.set("n", "K", vim.lsp.buf.hover, { buffer = args.buf })
      vim.keymap.set("n", "gd", vim.lsp.buf.definition, { buffer = args.buf })
    end,
  })
end

return M
