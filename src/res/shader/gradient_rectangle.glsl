// Rectangle gradient: 1 at the centre p1 + off, 0 one view's width away and
// negative beyond, where the palette repeats.
// outputColor comes from output_prelude.glsl.
uniform vec4 off = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 p1 = vec4(0.5, 0.5, 0.0, 0.0);
uniform float zoom = 1.0;

void main()
{
    vec2 z = gl_TexCoord[0].st / zoom - off.xy;
    vec2 d = p1.xy - z;
    gl_FragColor = outputColor(min(1.0 - length(d), 1.0));
}
